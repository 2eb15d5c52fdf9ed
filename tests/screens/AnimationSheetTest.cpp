/*
 * Drives bitmap animation sheets through whole passes and compares which frame is visible after
 * each display step. A test builds a sheet, starts it with play or playFrom, and lets run() step
 * the display one frame at a time, collecting indexes into the sheet's frame list. Two numbers
 * have to be kept apart: the step counter from currentFrame() and the index of the frame shown,
 * which differ in reverse play, under a play order and once a pass has ended. Completion events
 * arrive some time after a pass ends, so tests move the clock with advance() before they read the
 * counters. Later tests turn to where frames come from, who owns them and when they are released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "pimora/guiModule/gui/animations/event/GuiFrameEvent.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "tests/screens/AtlasSheet.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;
using Sheet = GuiAnimationSheet;

// Adds two pieces of state to the screens fixture. frameList is a second owner of the frames of
// the sheet built last, which matters to the release test, and counters holds one count for each
// completions() call, in call order.
class AnimationSheetTest : public ScreensFixture {
protected:
    // n frames of 2x2 pixels, each its own colour.
    Sheet::FramesPtr makeFrames(int n) {
        // Colours run from 0xFF000001 for frame 0 upwards, fully opaque. What tells frames apart
        // in shown() is that each is its own BitmapData object, so one bitmap must not be pushed
        // twice.
        auto frames = std::make_shared<Sheet::Frames>();
        for (int i = 0; i < n; ++i)
            frames->push_back(std::make_shared<platform::BitmapData>(2, 2, true, 0xFF000000u | uint32_t(i + 1)));
        return frames;
    }
    Sheet::SheetPtr sheet(int n, double fps = 30, Sheet::LabelsPtr labels = nullptr,
                          Sheet::PlayOrderPtr order = nullptr) {
        // Kept in the fixture so that a test can reach the frames directly. A second call replaces
        // the list, and the earlier sheet then no longer shares its frames with the fixture.
        frameList = makeFrames(n);
        return Sheet::fromBitmapSequence(frameList, fps, std::move(labels), std::move(order));
    }
    // The index, in the sheet's frame list, of the frame it shows (-1 for none).
    int shown(const Sheet& s) const {
        const auto& frames = *s.frames();
        // The search compares shared pointers, not pixels, so a copy of a frame would give -1. It
        // reads the sheet's own list rather than frameList, and so still works after the fixture
        // has let go of it.
        auto it = std::find(frames.begin(), frames.end(), s.bitmapData());
        return it == frames.end() ? -1 : int(it - frames.begin());
    }
    // Runs display frames, noting the frame shown after each.
    std::vector<int> run(const Sheet& s, int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            // Exactly one display step per entry: out[0] is the frame after the first step, and
            // the frame shown right after play() is never in the list. Tests check that one with
            // shown() beforehand.
            frames(1);
            out.push_back(shown(s));
        }
        return out;
    }
    int completions(Sheet& s) {
        // The listener holds the count by shared pointer, so it stays valid however long the sheet
        // keeps the listener. Read the count through counters, since the return value carries
        // nothing.
        auto count = std::make_shared<int>(0);
        s.addEventListener(platform::EventType::COMPLETE, [count](platform::Event&) { ++*count; });
        counters.push_back(count);
        return 0;
    }
    Sheet::FramesPtr frameList;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(AnimationSheetTest, APassShowsEveryFrameOnceAndEnds) {
    auto s = sheet(5);
    completions(*s);
    EXPECT_EQ(shown(*s), 0);
    s->play(false);
    EXPECT_TRUE(Animator::isRegistered(s.get()));
    // Frame 0 is already showing when play() returns, so four steps reach frame 4 and a fifth is
    // needed to use up that last frame's time. A pass of n frames at 30 fps thus takes n steps.
    EXPECT_EQ(run(*s, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(s->isPlaying());
    frames(1);  // the last frame's time is up
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(shown(*s), 4);
    // The counter goes back to 0 at the end while the picture stays on frame 4. Code that derives
    // the visible frame from currentFrame() would be wrong in this state.
    EXPECT_EQ(s->currentFrame(), 0);
    EXPECT_FALSE(Animator::isRegistered(s.get()));
    EXPECT_EQ(*counters[0], 0);
    // The completion is deferred: nothing has arrived after 49 on the clock, and it has after 51.
    // The sheet has already left the animator by then, so delivery doesn't depend on further
    // animation steps.
    advance(49);
    EXPECT_EQ(*counters[0], 0);
    advance(2);
    EXPECT_EQ(*counters[0], 1);
    // Played again it starts over from the first frame.
    s->play(false);
    EXPECT_EQ(shown(*s), 0);
    EXPECT_EQ(run(*s, 2), (std::vector<int>{1, 2}));
}

TEST_F(AnimationSheetTest, ALoopGoesOnWithTheFirstFrameOnceAndReportsEachPass) {
    auto s = sheet(5);
    completions(*s);
    s->play(true);
    // Wrapping takes the place of the ending step: step 5 shows frame 0 instead of holding frame
    // 4. Steps 5 and 10 each close a pass, which gives the two completions checked below.
    EXPECT_EQ(run(*s, 12), (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2}));
    advance(100);
    EXPECT_EQ(*counters[0], 2);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AnimationSheetTest, ReversePlayShowsTheFramesBackwards) {
    auto s = sheet(5);
    s->play(false, true);
    EXPECT_EQ(shown(*s), 4);
    // Reverse play turns the mapping around, so counter 0 shows frame 4 and counter 4 shows frame
    // 0. The repeated 0 is the ending step, which leaves the last picture in place.
    EXPECT_EQ(run(*s, 5), (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AnimationSheetTest, TheRateDecidesHowManyStepsAFrameLasts) {
    // Above 30 fps one step covers several frames, and the pass ends when the counter reaches
    // the last one: at 60 fps frame 2 shows and the pass ends on the second step.
    const struct {
        double fps;
        std::vector<int> shown;
    } fastCases[] = {{60, {2, 2}}, {90, {3, 3}}, {150, {0}}};
    for (const auto& c : fastCases) {
        SCOPED_TRACE(c.fps);
        auto fast = sheet(5, c.fps);
        fast->play(false);
        EXPECT_EQ(run(*fast, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_FALSE(fast->isPlaying());
        EXPECT_EQ(fast->currentFrame(), 0);
    }
    // Below 30 fps a frame lasts whole durations counted from the steps: 12 fps, 2.5 steps each.
    auto slow = sheet(5, 12);
    slow->play(false);
    // Frame k starts at 2.5 * k steps and appears on the first whole step at or after that: frame
    // 1 on step 3, frame 2 on step 5, frame 3 on step 8, frame 4 on step 10. The pass is over at
    // 12.5, so step 13 ends it. Counting from the last change instead would give each frame three
    // steps.
    EXPECT_EQ(run(*slow, 13), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 4}));
    EXPECT_FALSE(slow->isPlaying());
    // A long sheet at the step rate shows each frame once, none repeated, none skipped.
    auto longSheet = sheet(40, 30);
    longSheet->play(false);
    std::vector<int> expected;
    for (int i = 1; i < 40; ++i) expected.push_back(i);
    // 1/30 has no exact binary form, so forty durations compared with a running time are sensitive
    // to rounding. An error there would show up as a repeated or missing index somewhere in this
    // list.
    EXPECT_EQ(run(*longSheet, 39), expected);
}

TEST_F(AnimationSheetTest, FrameNumbersAreCheckedAgainstTheLength) {
    auto s = sheet(10);
    // Frame numbers passed to playFrom and stopAt count from 1, while currentFrame() and shown()
    // count from 0. Number 10 is therefore the last one accepted for ten frames, and 0 is accepted
    // as well and lands on counter 0.
    EXPECT_EQ(messageOf([&] { s->playFrom(11); }), "Cant go to frame number '11'. animation length is '9' frames.");
    EXPECT_EQ(messageOf([&] { s->playFrom(-2); }), "Cant go to frame number '-2'. animation frames start at '1'!");
    EXPECT_EQ(messageOf([&] { s->playFrom(u"middle"); }), "Frame label 'middle' not found.");
    EXPECT_EQ(messageOf([&] { s->stopAt(u"x7"); }), "Frame label 'x7' not found.");
    s->playFrom(0);
    EXPECT_EQ(s->currentFrame(), 0);
    // Text is read as a number when no label matches, with the same 1-based meaning: "7" gives
    // counter 6. "x7" above isn't a number and is reported as a missing label.
    s->playFrom(u"7");  // a text that reads as a number
    EXPECT_EQ(s->currentFrame(), 6);
    s->playFrom(10);
    EXPECT_EQ(shown(*s), 9);
    // With a play order the limit is the number of its entries, not of frames: 4 is accepted for
    // the four entries here and 5 is refused, although the sheet has ten frames.
    auto ordered = sheet(10, 30, nullptr, std::make_shared<const Sheet::PlayOrder>(Sheet::PlayOrder{9, 0, 5, 2}));
    EXPECT_EQ(messageOf([&] { ordered->playFrom(4); }), "<no error>");
    EXPECT_EQ(messageOf([&] { ordered->playFrom(5); }), "Cant go to frame number '5'. animation length is '9' frames.");
}

TEST_F(AnimationSheetTest, APlayOrderMapsStepsToFrames) {
    auto s = sheet(10, 30, nullptr, std::make_shared<const Sheet::PlayOrder>(Sheet::PlayOrder{9, 0, 5, 2}));
    s->play(false);
    EXPECT_EQ(shown(*s), 9);
    // Counters 0 to 3 pick frames 9, 0, 5 and 2. The pass therefore lasts four steps, the fourth
    // being the one that ends it with frame 2 still visible.
    EXPECT_EQ(run(*s, 4), (std::vector<int>{0, 5, 2, 2}));
    EXPECT_FALSE(s->isPlaying());
    s->stop();
    EXPECT_EQ(shown(*s), 9);  // the play order's first entry
}

// Builds a label list in the order given, with 0-based frame numbers. Nothing is sorted or checked
// here, so a test can hand the sheet labels out of order.
Sheet::LabelsPtr labels(std::initializer_list<std::pair<const char16_t*, int>> list) {
    auto l = std::make_shared<Sheet::Labels>();
    for (const auto& [name, frame] : list) l->emplace_back(name, frame);
    return l;
}

TEST_F(AnimationSheetTest, PlayingFromALabelStopsAtTheNextLabel) {
    auto s = sheet(10, 30, labels({{u"walk", 3}, {u"run", 6}, {u"idle", 0}}));
    // The labels were given as walk, run, idle, and the order comes back sorted by frame: 0, 3, 6.
    // That ordering is what lets the sheet find where a label's section ends.
    EXPECT_EQ(s->labelsOrder(), (std::vector<String>{u"idle", u"walk", u"run"}));
    completions(*s);
    s->playFrom(u"walk", false);
    EXPECT_EQ(shown(*s), 3);
    // The section includes the frame of the next label: walk starts at 3 and runs through 6, where
    // run begins. After the end the counter returns to 3, the section's start, not to 0.
    EXPECT_EQ(run(*s, 4), (std::vector<int>{4, 5, 6, 6}));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->currentFrame(), 3);
    // Looping goes back to the label; the last label's section runs to the end.
    s->playFrom(u"walk", true);
    EXPECT_EQ(run(*s, 6), (std::vector<int>{4, 5, 6, 3, 4, 5}));
    s->playFrom(u"run", true);
    // No label follows run, so its section is 6 to 9, and the loop goes back to 6.
    EXPECT_EQ(run(*s, 5), (std::vector<int>{7, 8, 9, 6, 7}));
    // Without stopAtNextFrame the play goes on past the next label.
    s->playFrom(u"walk", false, false);
    EXPECT_EQ(run(*s, 7), (std::vector<int>{4, 5, 6, 7, 8, 9, 9}));
    advance(100);
    EXPECT_EQ(*counters[0], 4);  // two single passes and a pass of each loop ended
}

TEST_F(AnimationSheetTest, AReversedSectionRunsFromTheNextLabelBackToItsOwn) {
    auto s = sheet(10, 30, labels({{u"walk", 3}, {u"run", 6}}));
    // The arguments after the label are loop, stop at the next label, and reverse. The section is
    // still 3 to 6, but play begins at its far end, frame 6, and finishes on the label's own
    // frame.
    s->playFrom(u"walk", false, true, true);
    EXPECT_EQ(shown(*s), 6);
    EXPECT_EQ(run(*s, 4), (std::vector<int>{5, 4, 3, 3}));
    EXPECT_FALSE(s->isPlaying());
    s->playFrom(u"walk", true, true, true);
    EXPECT_EQ(run(*s, 5), (std::vector<int>{5, 4, 3, 6, 5}));
}

TEST_F(AnimationSheetTest, ALabelWinsOverANumberAndFramesReportTheirLabels) {
    auto s = sheet(6, 30, labels({{u"3", 5}, {u"mid", 2}}));
    s->playFrom(u"3", false, false);
    // Label "3" sits on frame 5, while the number 3 would have given counter 2. Labels are looked
    // up first, so a label made of digits hides the frame number it spells.
    EXPECT_EQ(s->currentFrame(), 5);
    std::vector<std::pair<String, int>> reported;  // label, frame shown
    s->addEventListener(GuiFrameEvent::FRAME_PLAYED, [&](platform::Event& e) {
        // The cast relies on FRAME_PLAYED events being GuiFrameEvent objects. Calling shown()
        // inside the handler also proves that the new picture is in place before the event goes
        // out.
        reported.emplace_back(static_cast<GuiFrameEvent&>(e).frameName(), shown(*s));
    });
    // The sheet was left at counter 5 by playFrom, so it is stopped first to make the next play
    // cover counters 0 to 5. Six frames use six of the seven steps, and the extra one must not
    // report anything again.
    s->stop();
    s->play(false);
    run(*s, 7);
    EXPECT_EQ(reported, (std::vector<std::pair<String, int>>{{u"mid", 2}, {u"3", 5}}));
    // The label of the step counter, not of the frame shown: reversed, counter 2 shows frame 3.
    reported.clear();
    s->play(false, true);
    run(*s, 7);
    EXPECT_EQ(reported, (std::vector<std::pair<String, int>>{{u"mid", 3}, {u"3", 0}}));
}

TEST_F(AnimationSheetTest, AfterPauseOrStopAtTheFrameStaysUntilThePlayTimeReachesItsEnd) {
    // Both set the play time to 0: at counter 2, play at 30 fps keeps frame 2 until the time
    // reaches the end of frame 2, three durations later, and goes on from there.
    const std::vector<std::function<void(Sheet&)>> halts = {[](Sheet& s) { s.pause(); },
                                                            [](Sheet& s) { s.stopAt(3); }};
    for (size_t i = 0; i < halts.size(); ++i) {
        SCOPED_TRACE(i);
        auto s = sheet(6);
        s->play(false);
        run(*s, 2);
        halts[i](*s);
        EXPECT_EQ(s->currentFrame(), 2);
        EXPECT_FALSE(Animator::isRegistered(s.get()));
        EXPECT_EQ(run(*s, 3), (std::vector<int>{2, 2, 2}));
        s->play(false);
        // Time restarts at 0 with the counter at 2, and frame 2 ends at three durations, so the
        // first two steps still show 2 and the third shows 3. The sixth step ends the pass.
        EXPECT_EQ(run(*s, 6), (std::vector<int>{2, 2, 3, 4, 5, 5}));
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AnimationSheetTest, AdvanceIsTheDisplayStep) {
    auto s = sheet(4);
    completions(*s);
    s->play(false);
    // Calls the sheet's own step directly, without the display. It shows the frame for the current
    // counter and returns whether play goes on. The advance(60) further down is a different
    // function, the fixture's clock.
    EXPECT_TRUE(s->advance());  // counter 0
    EXPECT_EQ(shown(*s), 0);
    s->setCurrentFrame(3);  // the end: back to the start, the completion, and the pass is over
    EXPECT_FALSE(s->advance());
    EXPECT_EQ(s->currentFrame(), 0);
    EXPECT_FALSE(s->isPlaying());
    advance(60);
    EXPECT_EQ(*counters[0], 1);
    s->play(true);  // looping: it wraps and goes on
    s->setCurrentFrame(3);
    EXPECT_TRUE(s->advance());
    EXPECT_EQ(s->currentFrame(), 0);
    EXPECT_EQ(shown(*s), 0);
}

TEST_F(AnimationSheetTest, StopShowsTheFirstFrameAndLeavesTheAnimator) {
    auto s = sheet(6);
    s->play(true);
    run(*s, 3);
    s->stop();
    EXPECT_EQ(shown(*s), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(Animator::isRegistered(s.get()));
    // stopAt on a sheet that isn't playing still moves it: the 1-based 4 gives index 3 for both
    // the counter and the picture.
    s->stopAt(4);
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(s->currentFrame(), 3);
}

TEST_F(AnimationSheetTest, SubmittingLabels) {
    auto s = sheet(5);
    s->submitLabel(u"end", 4);
    s->submitLabel(u"start", 0);
    EXPECT_EQ(s->labelsOrder(), (std::vector<String>{u"start", u"end"}));
    EXPECT_EQ(messageOf([&] { s->submitLabel(u"end", 1); }), "Label re-use! Label \"end\" is already in use.");
    // Label frames are 0-based, so 4 is the highest valid one for five frames. The earlier 1-based
    // frame number 5 would be valid for playFrom but not here.
    EXPECT_EQ(messageOf([&] { s->submitLabel(u"over", 5); }),
              "Frame number entered is less than 0 or greater than totalFrames - 1");
    EXPECT_EQ(messageOf([&] { s->submitLabel(u"under", -1); }),
              "Frame number entered is less than 0 or greater than totalFrames - 1");
    s->playFrom(u"start", false);
    EXPECT_EQ(run(*s, 5), (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST_F(AnimationSheetTest, CompletionNeedsAListenerAtTheEndAndDiesWithTheSheet) {
    auto s = sheet(2);
    // Whether to send a completion is settled when the pass ends, so a listener added afterwards
    // gets nothing, even within the delay. The second half ends a pass with a listener present,
    // then destroys the sheet before the delay is over, which drops the pending event.
    s->play(false);
    run(*s, 2);  // ended with nobody listening
    completions(*s);
    advance(200);
    EXPECT_EQ(*counters[0], 0);
    s->play(false);
    run(*s, 2);
    s->destroy();
    advance(200);
    EXPECT_EQ(*counters[0], 0);
    EXPECT_FALSE(s->advanceTime(1.0 / 30));
}

TEST_F(AnimationSheetTest, WithoutAutoHandlingTheAnimatorKeepsTheSheet) {
    auto s = sheet(2);
    s->setAutoHandleAnimator(false);
    s->play(false);
    // Two steps finish the pass and two more run with the sheet still registered. With automatic
    // handling off, the end of a pass doesn't take it out of the animator, and advanceTime() only
    // answers false.
    run(*s, 4);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Animator::isRegistered(s.get()));
    EXPECT_FALSE(s->advanceTime(1.0 / 30));
}

TEST_F(AnimationSheetTest, SourcesAndConstructionErrors) {
    std::vector<platform::BitmapPtr> bitmaps{platform::make<platform::Bitmap>(makeFrames(1)->front()), nullptr,
                                             platform::make<platform::Bitmap>(makeFrames(1)->front())};
    auto fromArray = Sheet::fromBitmapArray(bitmaps);
    // The null entry is skipped rather than kept as an empty frame, leaving two frames from three
    // entries. lastFrame() is an index, hence 1.
    EXPECT_EQ(fromArray->numFrames(), 2);
    EXPECT_EQ(fromArray->lastFrame(), 1);
    EXPECT_EQ(fromArray->id().rfind(u"GComp_GuiAnimationSheet_", 0), 0u);
    // A missing list and an empty one are separate errors with different texts, although neither
    // supplies a frame.
    EXPECT_EQ(messageOf([] { Sheet::fromBitmapSequence(nullptr); }),
              "prefix's length must be provided and length must be longer than 0");
    EXPECT_EQ(messageOf([] { Sheet::fromBitmapSequence(std::make_shared<Sheet::Frames>()); }),
              "no bitmaps were found with prefix ''");
    EXPECT_EQ(fromArray->frameDuration(), 1.0 / 30);
    // With no fps given the duration comes from the stage's rate at the time the sheet is made, so
    // a sheet built after this change gets 1/24.
    stage().setFrameRate(24);
    EXPECT_DOUBLE_EQ(Sheet::fromBitmapArray(bitmaps)->frameDuration(), 1.0 / 24);
}

TEST_F(AnimationSheetTest, AtlasSequencesAreTheFrames) {
    AssetsManager::createSpriteAtlas(u"main", makeSheet(), parseXml(sheetXml()));
    auto fromDefault = platform::make<Sheet>(u"walk_");
    ASSERT_EQ(fromDefault->numFrames(), 3);
    EXPECT_EQ(fromDefault->bitmapData()->getPixel32(1, 1), WALK1);
    EXPECT_EQ(tracedCount(u"found 3 bitmaps with prefix 'walk_'"), 1u);
    // Names are ordered as text, which places the image numbered 10 directly after the one
    // numbered 1. Sequences of ten or more images need leading zeros to play in numeric order.
    EXPECT_EQ((*fromDefault->frames())[1]->getPixel32(1, 1), WALK10);
    // Frames are the atlas's cached images.
    EXPECT_EQ((*fromDefault->frames())[2], (*AssetsManager::getAnimationSequence(u"walk_"))[2]);
    auto single = Sheet::fromSingleAtlas(u"walk_", u"main", 15);
    EXPECT_DOUBLE_EQ(single->frameDuration(), 1.0 / 15);
    // Several atlases: merged and sorted by name; a missing atlas is a warning.
    AssetsManager::createSpriteAtlas(u"more", makeSheet(),
                                     parseXml(u"<a><s name='walk_05' x='0' y='0' width='2' height='2'/></a>"));
    auto merged = platform::make<Sheet>(u"walk_", std::vector<String>{u"nowhere", u"main", u"more"});
    EXPECT_EQ(merged->numFrames(), 4);
    EXPECT_EQ((*merged->frames())[0]->getPixel32(0, 0), RED);  // by code unit walk_05 comes first
    EXPECT_EQ((*merged->frames())[1]->getPixel32(0, 0), WALK1);
    EXPECT_EQ(tracedCount(u"Sprite atlas with name \"nowhere\" does not contain assets with prefix \"walk_\""), 1u);
    EXPECT_EQ(messageOf([] { platform::make<Sheet>(u"jump_", std::vector<String>{u"main", u"more"}); }),
              "no bitmaps were found with prefix 'jump_'");
    EXPECT_EQ(messageOf([] { platform::make<Sheet>(u""); }),
              "prefix's length must be provided and length must be longer than 0");
}

TEST_F(AnimationSheetTest, ClonesShareFramesAndLabelsAndPlayAtTheStageRate) {
    auto s = sheet(6, 12, labels({{u"a", 1}}));
    auto c = s->cloneSheet();
    EXPECT_EQ(c->frames(), s->frames());
    EXPECT_EQ(c->labels(), s->labels());
    EXPECT_DOUBLE_EQ(c->frameDuration(), 1.0 / 30);
    EXPECT_NE(c->id(), s->id());
    // Each sheet keeps its own label order: the clone now lists two labels and the source still
    // one, so the source can't play from "b" even though both started with the same label list.
    c->submitLabel(u"b", 3);
    EXPECT_EQ(c->labelsOrder().size(), 2u);
    EXPECT_EQ(s->labelsOrder().size(), 1u);
    EXPECT_EQ(messageOf([&] { s->playFrom(u"b"); }), "cant locate frame named \"b\"");
    EXPECT_NE(std::dynamic_pointer_cast<Sheet>(s->clone()), nullptr);
    s->destroy();
    EXPECT_EQ(messageOf([&] { s->cloneSheet(); }),
              "This item cant be cloned. Current GuiBitmap has been previously destroyed or does not contain any "
              "BitmapData object.");
}

TEST_F(AnimationSheetTest, FramesAreReleasedAfterPlayOnlyWhenNothingElseHoldsThem) {
    auto s = sheet(3);
    s->disposeBitmapDataAfterPlay = true;
    std::weak_ptr<platform::BitmapData> first = (*frameList)[0];
    // Release requires that the sheet is the only owner, so the fixture's reference has to go
    // first. The weak pointer then shows that frame 0 was really freed, and its slot in the list
    // becomes null.
    frameList.reset();  // the sheet alone holds its list now
    s->play(false);
    run(*s, 1);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ((*s->frames())[0], nullptr);
    // Atlas frames are shared with the atlas: never released.
    AssetsManager::createSpriteAtlas(u"main", makeSheet(), parseXml(sheetXml()));
    auto atlasSheet = platform::make<Sheet>(u"walk_");
    atlasSheet->disposeBitmapDataAfterPlay = true;
    atlasSheet->play(false);
    run(*atlasSheet, 3);
    for (const auto& f : *atlasSheet->frames()) EXPECT_FALSE(f->disposed());
    // Nor are the frames of a sheet that was cloned, or frames someone else holds.
    auto shared = sheet(3);
    // frameList isn't reset this time, so the list has the fixture, the sheet and its clone as
    // holders, and held owns frame 0 besides.
    auto held = (*frameList)[0];
    auto clone = shared->cloneSheet();
    shared->disposeBitmapDataAfterPlay = true;
    shared->play(false);
    run(*shared, 3);
    EXPECT_FALSE(held->disposed());
    EXPECT_NE((*clone->frames())[1], nullptr);
}

// A clip of coloured squares at moving places; labels on frames 2 and 4.
std::shared_ptr<platform::MovieClip> makeClip() {
    // Square i covers x from 2i to 2i + 4 and y from -i to 4 - i. The union over the four frames
    // is x 0 to 10 and y -3 to 4, the rectangle (0, -3, 10, 7) tested below.
    std::vector<platform::MovieClip::Frame> frames;
    const uint32_t colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int i = 0; i < 4; ++i) {
        auto shape = platform::make<platform::Shape>();
        shape->graphics().beginFill(colors[i]);
        shape->graphics().drawRect(i * 2, -i, 4, 4);
        shape->graphics().endFill();
        frames.push_back({{shape}, i == 1 ? u"two" : i == 3 ? u"four" : u""});
    }
    return platform::make<platform::MovieClip>(std::move(frames));
}

TEST_F(AnimationSheetTest, ClipsAreRasterisedOncePerClipAndFactor) {
    auto clip = makeClip();
    EXPECT_EQ(Sheet::getMaxRect(*clip), platform::Rectangle(0, -3, 10, 7));
    auto a = Sheet::fromClip(clip);
    auto b = Sheet::fromClip(clip);
    EXPECT_EQ(a->numFrames(), 4);  // every frame, the last one included
    // Equal pointers mean that the second call took its frames and labels from a cache. The single
    // trace line for label "two" confirms that the clip was read once only.
    EXPECT_EQ(a->frames(), b->frames());
    EXPECT_EQ(a->labels(), b->labels());
    EXPECT_EQ(tracedCount(u"extracted label: two"), 1u);
    ASSERT_EQ(a->labels()->size(), 2u);
    EXPECT_EQ((*a->labels())[0], (std::pair<String, int32_t>{u"two", 1}));
    EXPECT_EQ((*a->labels())[1], (std::pair<String, int32_t>{u"four", 3}));
    // Each image has the size of the whole clip's box, not of its own square, so pictures keep
    // their position from frame to frame. The box starts at y -3, which moves the square down by
    // 3.
    const auto& third = *(*a->frames())[2];
    EXPECT_EQ(third.width(), 10);
    EXPECT_EQ(third.height(), 7);
    EXPECT_EQ(third.getPixel32(5, 2), 0xFF0000FFu);  // the blue square at (4,-2) lies at (4,1) in the box
    EXPECT_EQ(third.getPixel32(0, 0) >> 24, 0u);  // transparent around it
    // The last argument is the scale factor, and it is part of the cache key: the same clip at
    // factor 2 gets new frames, 20 pixels wide instead of 10.
    auto doubled = Sheet::fromClip(clip, u"", 1, 2);
    EXPECT_NE(doubled->frames(), a->frames());
    EXPECT_EQ((*doubled->frames())[0]->width(), 20);
}

}  // namespace
}  // namespace screenstest
