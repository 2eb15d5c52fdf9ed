/*
 * Checks a clip that swaps its children as it moves between frames, which are numbered from 1. A
 * single test walks one clip through jumps, labels and single steps, so each expectation depends
 * on the frame the step before left it on. Event counters on a child shared by two frames show
 * whether it stayed in place or was taken off.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"

using namespace platform;

namespace {

std::shared_ptr<Shape> box(double w, double h) {
    auto s = make<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

}  // namespace

TEST(MovieClip, FramesLabelsAndBounds) {
    // The same object stands in frames 1 and 2, which lets it stay on while the clip moves between
    // them.
    auto shared = box(10, 10);
    auto big = box(100, 40);
    std::vector<MovieClip::Frame> frames = {
        {{shared}, u"idle"},
        {{shared, big}, u""},
        {{big}, u"wide"},
    };
    auto clip = make<MovieClip>(frames);
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), u"idle");
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_DOUBLE_EQ(clip->width(), 10);
    // The listeners come after the clip is built, so placing the first frame's child is not
    // counted.
    int added = 0, removed = 0;
    shared->addEventListener(EventType::ADDED, [&](Event&) { ++added; });
    shared->addEventListener(EventType::REMOVED, [&](Event&) { ++removed; });

    clip->gotoAndStop(2);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), u"idle");  // the nearest label before
    EXPECT_EQ(clip->currentFrameLabel(), u"");
    EXPECT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(1), big);
    EXPECT_DOUBLE_EQ(clip->width(), 100);
    EXPECT_EQ(added, 0);  // it stayed on
    clip->gotoAndStop(u"wide");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(clip->getChildAt(0), big);
    EXPECT_DOUBLE_EQ(clip->height(), 40);
    // Numbers clamp; unknown labels are errors.
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    // The message is checked as well as the type, and ADD_FAILURE catches the case where nothing
    // is thrown.
    try {
        clip->gotoAndStop(u"missing");
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message, u"No frame is labelled \"missing\".");
    }
    // A failed jump leaves the clip where it was.
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->nextFrame();
    // The second step starts on the last frame and stays there, without wrapping round to 1.
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    auto labels = clip->currentLabels();
    ASSERT_EQ(labels.size(), 2u);
    // The unlabelled frame has no entry, and the number stored is the frame's own, 3, not its
    // place in the list.
    EXPECT_EQ(labels[1].second, 3);
    EXPECT_EQ(clip->getNumber(u"currentFrame"), 3);
    EXPECT_EQ(make<MovieClip>()->totalFrames(), 1);
}
