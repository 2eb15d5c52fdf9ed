/*
 * Checks the conversion of a video into bitmap frames and the sheets built from them. Each test
 * writes a short clip to a temporary folder, passes its file address to the converter or to
 * `fromFLV`, and runs the loop until the callback answers. The clips are half red and half blue,
 * so the first and last frames show whether the whole video was grabbed. Failures arrive through
 * the same callback, as an empty frame list or a null sheet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pimora/guiModule/gui/animations/FLVConverter.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "platform/core/String.hpp"
#include "tests/screens/ScreensFixture.hpp"
#include "tests/screens/VideoSample.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/Pixels.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

class VideoGrabberTest : public ScreensFixture {
protected:
    // One second at 10 fps: five red frames, then five blue ones.
    String makeVideo(const std::string& name = "clip.flv", int frames = 10) {
        std::vector<uint32_t> colors;
        // The split follows the frame count: 4 frames give two red and two blue, lasting 0.4 s.
        for (int i = 0; i < frames; ++i) colors.push_back(i < frames / 2 ? 0xFF0000 : 0x0000FF);
        const auto path = dir.path() / name;
        std::string error;
        // A fatal assertion can't be used in a function that returns a value, so a failed write is
        // recorded and the test carries on with the address.
        EXPECT_TRUE(writeSolidVideo(path, colors, 10, 64, 48, &error)) << error;
        return platform::fromUtf8("file://" + path.string());
    }
    testsupport::TempDir dir;
};

TEST_F(VideoGrabberTest, GrabsScaledFramesWithProgressUntilTheEnd) {
    auto converter = FLVConverter::create();
    std::vector<double> progress;
    std::optional<FLVConverter::Frames> result;
    converter->convert(makeVideo(), [&](FLVConverter::Frames f) { result = std::move(f); },
                       [&](double p) { progress.push_back(p); }, 0.5);
    // Has to be fatal, since the lines below dereference the result.
    ASSERT_TRUE(rt().runUntil([&] { return result.has_value(); }, 5000));
    // About the video's length times the display rate (1 s at 30 fps).
    EXPECT_GE(result->size(), 25u);
    EXPECT_LE(result->size(), 35u);
    for (const auto& f : *result) {
        EXPECT_EQ(f->width(), 160);
        EXPECT_EQ(f->height(), 120);
    }
    // Samples the centre of the 160 x 120 frame. The tolerance of 24 per comparison allows for
    // lossy coding and colour conversion.
    EXPECT_TRUE(testsupport::nearRgb(result->front()->getPixel32(80, 60), 0xFF0000, 24));
    EXPECT_TRUE(testsupport::nearRgb(result->back()->getPixel32(80, 60), 0x0000FF, 24));
    ASSERT_FALSE(progress.empty());
    // Equal neighbours are allowed; progress just must not go backwards.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 80);
    EXPECT_NEAR(converter->duration(), 1.0, 0.15);
    EXPECT_FALSE(converter->converting());
}

TEST_F(VideoGrabberTest, EveryFrameIsTheSurfaceSizeTimesTheScale) {
    auto converter = FLVConverter::create();
    // The surface is 320 x 240 whatever the video's own size (64 x 48 here).
    bool again = false;
    // This local hides the `frames(n)` helper that other tests here call, so the helper can't be
    // used by its plain name in this test.
    FLVConverter::Frames frames;
    converter->convert(makeVideo("b.flv", 4), [&](FLVConverter::Frames f) {
        again = true;
        frames = std::move(f);
    }, nullptr, 1);
    ASSERT_TRUE(rt().runUntil([&] { return again; }, 5000));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0]->width(), 320);
    EXPECT_EQ(frames[0]->height(), 240);
    // The size is truncated.
    bool third = false;
    converter->convert(makeVideo("c.flv", 2), [&](FLVConverter::Frames f) {
        third = true;
        frames = std::move(f);
    }, nullptr, 0.33);
    ASSERT_TRUE(rt().runUntil([&] { return third; }, 5000));
    ASSERT_FALSE(frames.empty());
    // 320 * 0.33 = 105.6 and 240 * 0.33 = 79.2, so rounding to the nearest would give a width of
    // 106.
    EXPECT_EQ(frames[0]->width(), 105);
    EXPECT_EQ(frames[0]->height(), 79);
}

TEST_F(VideoGrabberTest, ASecondConvertAbandonsTheFirst) {
    auto converter = FLVConverter::create();
    int first = 0, second = 0;
    converter->convert(makeVideo("a.flv"), [&](FLVConverter::Frames) { ++first; }, nullptr, 0.25);
    // Lets the first conversion get under way, so that the second call interrupts running work.
    frames(3);
    converter->convert(makeVideo("b.flv", 4), [&](FLVConverter::Frames) { ++second; }, nullptr, 0.25);
    ASSERT_TRUE(rt().runUntil([&] { return second == 1; }, 5000));
    // Longer than the whole first clip, so a late answer from the abandoned conversion would be
    // counted here.
    advance(2000);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The file is never written. The caller still gets exactly the usual callback, with an empty list,
// so it can't wait for ever.
TEST_F(VideoGrabberTest, AnAddressThatCannotPlayCompletesWithNoFrames) {
    auto converter = FLVConverter::create();
    std::optional<size_t> count;
    converter->convert(platform::fromUtf8("file://" + (dir.path() / "missing.flv").string()),
                       [&](FLVConverter::Frames f) { count = f.size(); }, nullptr, 1);
    ASSERT_TRUE(rt().runUntil([&] { return count.has_value(); }, 5000));
    EXPECT_EQ(*count, 0u);
}

TEST_F(VideoGrabberTest, VideoSheetsAreConvertedOncePerAddressAndFactor) {
    const String video = makeVideo();
    GuiAnimationSheet::SheetPtr first, second, other;
    // Both requests are made before the loop runs, so the second arrives while the first is still
    // pending.
    GuiAnimationSheet::fromFLV(video, [&](GuiAnimationSheet::SheetPtr s) { first = s; }, nullptr, 0.25);
    // A request for another video waits its turn and gets its own sheet.
    GuiAnimationSheet::fromFLV(makeVideo("b.flv", 4), [&](GuiAnimationSheet::SheetPtr s) { other = s; }, nullptr,
                               0.25);
    ASSERT_TRUE(rt().runUntil([&] { return first && other; }, 10000));
    EXPECT_NE(first, other);
    // Ten source frames against four at the same rate: the longer clip must give the longer sheet,
    // which shows that the two results weren't swapped.
    EXPECT_GT(first->numFrames(), other->numFrames());
    EXPECT_EQ(first->bitmapData()->width(), 80);
    // The same address and factor again: at once, the same sheet.
    GuiAnimationSheet::fromFLV(video, [&](GuiAnimationSheet::SheetPtr s) { second = s; }, nullptr, 0.25);
    // No frame runs between the request and this check, so the callback must have been called
    // inside `fromFLV`.
    EXPECT_EQ(second, first);
    // The sheet plays like any other.
    first->play(false);
    frames(2);
    EXPECT_EQ(first->currentFrame(), 2);
}

TEST_F(VideoGrabberTest, AVideoWithoutFramesAnswersWithNoSheet) {
    bool answered = false;
    // Null is also the expected answer, so only `answered` can tell that the callback ran.
    GuiAnimationSheet::SheetPtr sheet = nullptr;
    GuiAnimationSheet::fromFLV(platform::fromUtf8("file://" + (dir.path() / "none.flv").string() + "?k=secret"),
                               [&](GuiAnimationSheet::SheetPtr s) {
                                   answered = true;
                                   sheet = s;
                               });
    ASSERT_TRUE(rt().runUntil([&] { return answered; }, 5000));
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(tracedCount(u"gave no frames"), 1u);
    // The trace about the empty result must leave out the query part of the address.
    EXPECT_EQ(tracedCount(u"secret"), 0u);
}

}  // namespace
}  // namespace screenstest
