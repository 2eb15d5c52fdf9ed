// The GPU layer's animation sheet. Its timing is the display tree's sheet's (SheetPlayback,
// tested in AnimationSheetTest); these cases hold what differs and its sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gpu/animations/StrAnimationSheet.hpp"
#include "pimora/guiModule/gpu/events/FrameEvent.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/gui/animations/GuiAnimationSheet.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "tests/screens/AtlasSheet.hpp"
#include "tests/screens/ScreensFixture.hpp"
#include "tests/screens/VideoSample.hpp"
#include "tests/support/TempDir.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;
using Sheet = StrAnimationSheet;
namespace g = platform::gpu;

// Builds sheets from ready textures at 30 frames a second and reads back which one is on show.
// Frames are recognised by the identity of their texture, so the tests need no knowledge of how
// the sheet counts.
class StrAnimationSheetTest : public ScreensFixture {
protected:
    // n textures of 2x2 pixels, each its own colour.
    static Sheet::FramesPtr textures(int n) {
        // A new list with new textures on each call, so two sheets built here share nothing.
        auto list = std::make_shared<Sheet::Frames>();
        for (int i = 0; i < n; ++i)
            list->push_back(g::Texture::fromBitmapData(platform::BitmapData(2, 2, true, 0xFF000000u | uint32_t(i + 1))));
        return list;
    }
    // The empty prefix is accepted because textures are supplied; without them the constructor
    // needs a prefix to search the atlases with, and raises if it is empty.
    static Sheet::SheetPtr sheet(int n, Sheet::LabelsPtr labels = nullptr, Sheet::PlayOrderPtr order = nullptr) {
        return platform::make<Sheet>(u"", std::nullopt, u"", 1u, std::move(labels), textures(n), std::move(order), 1.0,
                                     30);
    }
    // The index of the texture shown, in the sheet's list (-1 for none).
    static int shown(const Sheet& s) {
        // The result is a place in the texture list, not in the play order. With the order {3, 0,
        // 7}, the second entry gives 0.
        const auto& list = *s.frames();
        auto it = std::find(list.begin(), list.end(), s.image()->texture());
        return it == list.end() ? -1 : int(it - list.begin());
    }
    // Records the frame after each step, so the frame on show before the first step is not in the
    // result. The steps come from the fixture's frames(), which moves only sheets that the
    // Animator drives.
    std::vector<int> run(const Sheet& s, int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            frames(1);
            out.push_back(shown(s));
        }
        return out;
    }
    // Label positions count from 0, as the texture list does, whereas the frame numbers passed to
    // jumpAndStop count from 1.
    static Sheet::LabelsPtr labels(std::initializer_list<std::pair<const char16_t*, int>> list) {
        auto l = std::make_shared<Sheet::Labels>();
        for (const auto& [name, frame] : list) l->emplace_back(name, frame);
        return l;
    }
};

TEST_F(StrAnimationSheetTest, APassPlaysLikeTheDisplayTreesSheetAndClearsPlaying) {
    auto s = sheet(5);
    int completions = 0;
    s->addEventListener(platform::EventType::COMPLETE, [&](platform::Event&) { ++completions; });
    s->play(false);
    EXPECT_TRUE(Animator::isRegistered(s.get()));
    EXPECT_EQ(shown(*s), 0);
    // Play shows frame 0 at once, so four steps reach frame 4 and end the pass. The fifth finds
    // the sheet stopped and leaves the last frame on show, not the first.
    EXPECT_EQ(run(*s, 5), (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(Animator::isRegistered(s.get()));
    // Lets more time pass before counting, so that a completion reported late, or reported twice,
    // would be caught.
    advance(60);
    EXPECT_EQ(completions, 1);
    // The next play is a new pass, so the completion comes again.
    s->play(true);
    // The looping pass goes from 4 back to 0 and keeps playing.
    EXPECT_EQ(run(*s, 6), (std::vector<int>{1, 2, 3, 4, 0, 1}));
    advance(60);
    EXPECT_EQ(completions, 2);
    // Frame numbers count from 1 here, so 3 shows the texture at index 2. The stop also takes the
    // sheet out of the Animator.
    s->jumpAndStop(3);
    EXPECT_EQ(shown(*s), 2);
    EXPECT_FALSE(Animator::isRegistered(s.get()));
}

TEST_F(StrAnimationSheetTest, ASectionEndsBeforeTheNextLabelAndLabelledFramesAreReported) {
    // The labels divide the ten frames: walk covers 3 to 5, as run begins at 6, and run covers 6
    // to 9.
    auto s = sheet(10, labels({{u"walk", 3}, {u"run", 6}}));
    std::vector<String> reported;
    s->addEventListener(FrameEvent::FRAME_PLAYED,
                        [&](platform::Event& e) { reported.push_back(static_cast<FrameEvent&>(e).frameName()); });
    s->jumpAndPlay(u"walk", false);
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(run(*s, 3), (std::vector<int>{4, 5, 5}));
    EXPECT_FALSE(s->isPlaying());
    s->jumpAndPlay(u"walk", true);
    // The loop stays within the section: after 5 it returns to the label's frame 3, not to frame
    // 0.
    EXPECT_EQ(run(*s, 4), (std::vector<int>{4, 5, 3, 4}));
    // Two jumps to walk and one wrap have shown frame 3 three times, but one report was made. A
    // listener that needs the start of a section cannot rely on this event for the jump itself.
    EXPECT_EQ(reported, (std::vector<String>{u"walk"}));  // the wrap back to the label's frame
    // The last label's section runs to the last frame; reversed, back down to the label.
    s->jumpAndPlay(u"run", false);
    EXPECT_EQ(run(*s, 4), (std::vector<int>{7, 8, 9, 9}));
    s->jumpAndPlay(u"walk", false, true, true);
    // Played in reverse, the section starts at its last frame, 5, and ends on the label's frame 3.
    EXPECT_EQ(shown(*s), 5);
    EXPECT_EQ(run(*s, 3), (std::vector<int>{4, 3, 3}));
}

TEST_F(StrAnimationSheetTest, FramesThatDoNotExistAreRefusedWhenShown) {
    // The play order's limit is its length - 1; its entries, labels and the currentFrame
    // setter are taken unchecked and found out when their frame shows.
    auto ordered = sheet(4, nullptr, std::make_shared<const Sheet::PlayOrder>(Sheet::PlayOrder{3, 0, 7}));
    EXPECT_EQ(messageOf([&] { ordered->jumpAndStop(3); }), "Cant go to frame number '3'. animation length is '3' frames.");
    // Number 2 is the second entry, and that entry is 0, so the first texture shows.
    ordered->jumpAndStop(2);
    EXPECT_EQ(shown(*ordered), 0);
    ordered->setAutoHandleAnimator(false);
    ordered->play(false);
    // The first step stays within the usable entries. The second brings up the third entry, and
    // only then is the error raised, out of advanceTime and into whoever drives the sheet.
    EXPECT_TRUE(ordered->advanceTime(1.0 / 30));
    EXPECT_THROW(ordered->advanceTime(1.0 / 30), platform::RangeError);  // entry 7
    auto s = sheet(4, labels({{u"far", 9}}));
    EXPECT_THROW(s->jumpAndPlay(u"far"), platform::RangeError);
    // The setter accepts 12 on a sheet of four frames; it is play() that raises, when it tries to
    // show that frame.
    s->setCurrentFrame(12);
    EXPECT_THROW(s->play(), platform::RangeError);
    EXPECT_EQ(messageOf([&] { s->jumpAndStop(u"nowhere"); }), "Frame label 'nowhere' not found.");
}

TEST_F(StrAnimationSheetTest, WithoutAutoHandleTheOwnerDrivesIt) {
    auto s = sheet(5);
    s->setAutoHandleAnimator(false);
    s->play(false);
    EXPECT_FALSE(Animator::isRegistered(s.get()));
    // Time passes for the Animator, but the sheet is not registered with it and stays on frame 0.
    frames(3);
    EXPECT_EQ(shown(*s), 0);
    // At 30 frames a second, 1/30 s is one frame, from 0 to 1.
    EXPECT_TRUE(s->advanceTime(1.0 / 30));
    EXPECT_EQ(shown(*s), 1);
    // A longer step covers several frames; reaching the last one ends the pass.
    EXPECT_TRUE(s->advanceTime(1.0 / 15));
    EXPECT_EQ(shown(*s), 3);
    // Two more frames would lead from 3 to 5, past the last index, 4. The pass ends there, and the
    // answer false tells the owner that it need not step the sheet further.
    EXPECT_FALSE(s->advanceTime(1.0 / 15));
    EXPECT_FALSE(s->isPlaying());
}

// An owner that steps the sheet itself may pass a step of 0 s: the GPU sheet answers false and
// plays on with the next step, while the display tree's sheet ends its play there.
TEST_F(StrAnimationSheetTest, AZeroStepEndsThePlayOnlyOfTheDisplayTreesSheet) {
    auto gpuSheet = sheet(5);
    auto displayFrames = std::make_shared<GuiAnimationSheet::Frames>();
    for (int i = 0; i < 5; ++i) displayFrames->push_back(std::make_shared<platform::BitmapData>(2, 2, true, 0xFF000000u | uint32_t(i)));
    auto displaySheet = GuiAnimationSheet::fromBitmapSequence(displayFrames, 30);
    // One row for each kind of sheet. Both share SheetPlayback for the state that is read back,
    // while play and step are wrapped in functions that call the concrete class. The functions
    // capture the sheets by reference, so the table must not outlive them.
    struct Row {
        const char* name;
        SheetPlayback* playback;
        std::function<void()> play;
        std::function<bool(double)> step;
        bool playsOn;
    };
    const std::vector<Row> rows = {
        {"GPU sheet", gpuSheet.get(), [&] { gpuSheet->setAutoHandleAnimator(false); gpuSheet->play(true); },
         [&](double dt) { return gpuSheet->advanceTime(dt); }, true},
        {"display tree's sheet", displaySheet.get(),
         [&] { displaySheet->setAutoHandleAnimator(false); displaySheet->play(true); },
         [&](double dt) { return displaySheet->advanceTime(dt); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.play();
        EXPECT_TRUE(row.step(1.0 / 30));
        EXPECT_EQ(row.playback->currentFrame(), 1);
        // Both sheets answer false, so from the GPU sheet that answer alone does not mean that the
        // play has ended; an owner has to ask isPlaying() as well.
        EXPECT_FALSE(row.step(0));
        EXPECT_EQ(row.playback->isPlaying(), row.playsOn);
        EXPECT_EQ(row.step(1.0 / 30), row.playsOn);
        EXPECT_EQ(row.playback->isPlaying(), row.playsOn);
        // The GPU sheet moves on from 1 to 2. The other ignores the step, because its play is
        // over, and stays on 1.
        EXPECT_EQ(row.playback->currentFrame(), row.playsOn ? 2 : 1);
    }
}

TEST_F(StrAnimationSheetTest, SourcesClonesAndNewTextures) {
    AssetsManager::createSpriteAtlas(u"main", makeSheet(), parseXml(sheetXml()));
    // A prefix alone is enough when there is a default atlas: the sheet collects its frames there,
    // in the order of their names.
    auto walk = platform::make<Sheet>(u"walk_");
    ASSERT_EQ(walk->numFrames(), 3);
    EXPECT_EQ(walk->image()->texture()->pixels().getPixel32(1, 1), WALK1);
    EXPECT_EQ(tracedCount(u"found 3 bitmaps with prefix 'walk_'"), 1u);
    // The element names are arbitrary, since the atlas takes any child element as a sub-texture.
    // The 2x2 cut at 0,0 lies in the red area, which makes this frame easy to recognise.
    AssetsManager::createSpriteAtlas(u"more", makeSheet(),
                                     parseXml(u"<a><s name='walk_05' x='0' y='0' width='2' height='2'/></a>"));
    // Frames from all the listed atlases are merged and then sorted together by name: three from
    // main and one from more. An atlas that cannot supply the prefix is traced and passed over; it
    // raises only when no frame is found at all.
    auto merged = platform::make<Sheet>(u"walk_", std::vector<String>{u"nowhere", u"main", u"more"});
    ASSERT_EQ(merged->numFrames(), 4);
    EXPECT_EQ((*merged->frames())[0]->pixels().getPixel32(0, 0), RED);  // walk_05 sorts first
    EXPECT_EQ(tracedCount(u"Sprite atlas with name \"nowhere\" does not contain assets with prefix \"walk_\""), 1u);
    EXPECT_EQ(messageOf([] { platform::make<Sheet>(u"jump_"); }), "no bitmaps were found with prefix 'jump_'");
    EXPECT_EQ(messageOf([] { platform::make<Sheet>(u""); }),
              "prefix's length must be provided and length must be longer than 0");

    std::vector<platform::BitmapPtr> bitmaps{
        platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(3, 3, true, 0xFF00FF00)), nullptr,
        platform::make<platform::Bitmap>(std::make_shared<platform::BitmapData>(3, 3, true, 0xFF0000FF))};
    auto fromArray = Sheet::fromBitmapArray(bitmaps);
    // The null entry is skipped, so an array of three gives two frames and no gap.
    EXPECT_EQ(fromArray->numFrames(), 2);
    EXPECT_EQ(fromArray->id().rfind(u"GComp__", 0), 0u);

    // New textures: frame 0 shows at the sheet's scale, fitted to its size.
    fromArray->setScaleX(2);
    // The sheet held 3x3 pictures and now gets 2x2 textures. With the scale of 2 kept, the width
    // is 2 * 2 = 4, and at 10 frames a second a frame lasts 0.1 s.
    fromArray->initTextures(textures(3), 10);
    EXPECT_EQ(fromArray->numFrames(), 3);
    EXPECT_EQ(fromArray->scaleX(), 2);
    EXPECT_EQ(fromArray->width(), 4);
    EXPECT_DOUBLE_EQ(fromArray->frameDuration(), 0.1);
    EXPECT_EQ(shown(*fromArray), 0);

    auto c = std::dynamic_pointer_cast<Sheet>(walk->clone());
    ASSERT_TRUE(c);
    // The clone points to the same texture list but gets an id of its own, so nothing is copied on
    // the GPU side.
    EXPECT_EQ(c->frames(), walk->frames());
    EXPECT_NE(c->id(), walk->id());
    walk->destroy();
    // After destroy() the sheet has no textures to pass on, so cloning ends in the constructor's
    // refusal of an empty prefix.
    EXPECT_EQ(messageOf([&] { walk->clone(); }), "prefix's length must be provided and length must be longer than 0");
    EXPECT_TRUE(c->frames());  // the clone keeps the shared textures
}

// Three frames, each with a 4x4 blue square 2 pixels further right than in the one before: at x =
// 0, 2 and 4. Only the middle frame, index 1, has a label.
std::shared_ptr<platform::MovieClip> makeClip() {
    std::vector<platform::MovieClip::Frame> frames;
    for (int i = 0; i < 3; ++i) {
        auto shape = platform::make<platform::Shape>();
        shape->graphics().beginFill(0x0000FF);
        shape->graphics().drawRect(i * 2, 0, 4, 4);
        shape->graphics().endFill();
        frames.push_back({{shape}, i == 1 ? u"mid" : u""});
    }
    return platform::make<platform::MovieClip>(std::move(frames));
}

TEST_F(StrAnimationSheetTest, ATimelineClipGivesNewSheetsOnTexturesMadeOnce) {
    auto clip = makeClip();
    auto a = Sheet::fromTimelineClip(clip);
    auto b = Sheet::fromTimelineClip(clip);
    // Each request gives a new sheet with its own playback state, while the texture list made from
    // the clip is shared between them.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->numFrames(), 3);
    EXPECT_EQ(a->frames(), b->frames());
    ASSERT_TRUE(a->labels());
    EXPECT_EQ((*a->labels())[0], (std::pair<String, int32_t>{u"mid", 1}));
    const auto& pixels = (*a->frames())[2]->pixels();
    // The square in the last frame spans x = 4 to 7 and is only 4 pixels wide. The picture is 8
    // wide because it begins at x = 0, so the square keeps its place from frame to frame.
    EXPECT_EQ(pixels.width(), 8);
    EXPECT_EQ(pixels.getPixel32(5, 1), 0xFF0000FFu);
    // Column 1 belongs to the first frame's square only. The shift leaves just the alpha byte, so
    // the test asks for transparency whatever the colour bits hold.
    EXPECT_EQ(pixels.getPixel32(1, 1) >> 24, 0u);
    // The factor argument is part of the key; the display tree's sheet gets the same pictures.
    EXPECT_NE(Sheet::fromTimelineClip(clip, u"", 1, 2)->frames(), a->frames());
    EXPECT_EQ((*GuiAnimationSheet::fromClip(clip)->frames())[2]->getPixel32(5, 1), pixels.getPixel32(5, 1));
}

TEST_F(StrAnimationSheetTest, VideoRequestsAreAnsweredEachWithItsOwnSheetInTurn) {
    testsupport::TempDir dir;
    auto video = [&](const std::string& name, int count) {
        std::vector<uint32_t> colors(size_t(count), 0x00FF00);
        std::string error;
        EXPECT_TRUE(writeSolidVideo(dir.path() / name, colors, 10, 64, 48, &error)) << error;
        return platform::fromUtf8("file://" + (dir.path() / name).string());
    };
    const String longer = video("a.flv", 10), shorter = video("b.flv", 4);
    // The callbacks write to these locals by reference, so the test must wait for the answers
    // before they go out of scope.
    Sheet::SheetPtr first, other, again;
    // A failed request is answered with a null sheet, which cannot be told from no answer yet, so
    // the flag records that the callback ran.
    bool noneAnswered = false;
    Sheet::fromFLV(longer, [&](Sheet::SheetPtr s) { first = s; }, nullptr, 0.25);
    Sheet::fromFLV(shorter, [&](Sheet::SheetPtr s) { other = s; }, nullptr, 0.25);
    Sheet::fromFLV(platform::fromUtf8("file://" + (dir.path() / "none.flv").string()), [&](Sheet::SheetPtr s) {
        noneAnswered = true;
        EXPECT_EQ(s, nullptr);
    });
    ASSERT_TRUE(rt().runUntil([&] { return first && other && noneAnswered; }, 15000));
    // Ten source frames against four: comparing the lengths shows that the answers were not
    // swapped, without depending on the exact number of frames converted.
    EXPECT_GT(first->numFrames(), other->numFrames());
    EXPECT_EQ(first->image()->texture()->nativeWidth(), 80);
    EXPECT_EQ(tracedCount(u"gave no frames"), 1u);
    Sheet::fromFLV(longer, [&](Sheet::SheetPtr s) { again = s; }, nullptr, 0.25);
    EXPECT_EQ(again, first);  // at once, the same sheet
    // A destroyed sheet leaves the cache: the next request converts again.
    first->destroy();
    // Cleared so that the old pointer cannot pass for the new answer. It is still null right after
    // the request, which shows that this one was not served from the cache.
    again.reset();
    Sheet::fromFLV(longer, [&](Sheet::SheetPtr s) { again = s; }, nullptr, 0.25);
    EXPECT_EQ(again, nullptr);
    ASSERT_TRUE(rt().runUntil([&] { return again != nullptr; }, 10000));
    // The test still holds the destroyed sheet through first, so a new sheet cannot have its
    // address, and the comparison means what it says.
    EXPECT_NE(again, first);
}

TEST_F(StrAnimationSheetTest, TheLoadingAnimationPlaysWhileTheOverlayShows) {
    StrScreenManager& m = StrScreenManager::Instance();
    auto anim = sheet(4);
    m.setLoadingAnim(anim);
    EXPECT_EQ(anim->parent(), nullptr);  // kept for later overlays
    m.showLoading();
    EXPECT_EQ(anim->parent(), m.layer(StrScreenManager::Loading).get());
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->loop());
    // Two steps take the animation off frame 0; without them, the last check would pass even if
    // clearing the overlay did not reset it.
    run(*anim, 2);
    m.clearLoading();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->parent(), nullptr);
    EXPECT_EQ(shown(*anim), 0);  // stopped on its first frame
}

}  // namespace
}  // namespace screenstest
