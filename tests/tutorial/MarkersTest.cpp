// The markers: arrow placement and bobbing, the holes of the two highlights (pixel probes),
// the glow's frames, and the fake cursor's glide and hold.
#include <gtest/gtest.h>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/DimmingGlow.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightSquere.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/HighlightedCircle.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/JumpingArrow.hpp"
#include "pimora/pimoraTutorialModule/tutorialUtils/MouseMover.hpp"
#include "platform/core/Error.hpp"
#include "platform/input/Mouse.hpp"
#include "tests/tutorial/TutorialFixture.hpp"

namespace tutorialtest {
namespace {

using namespace pimora;
using platform::String;

class MarkersTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        initModule();
        // The shared fixture puts the panel at y 650. All coordinates expected below are worked
        // out from this new place, so moving it changes them.
        panel->setY(300);  // 100 x 40 at (200, 300)
    }
    // Red, green and blue of the stage drawn over white.
    uint32_t rgb(int x, int y) { return frame()->getPixel(x, y); }
    // Compares blue, green and red one by one with 30 percent of the colour underneath. White
    // gives int(255 * 0.3) = 76, and 74 to 78 pass, which absorbs rounding in the blending.
    static bool dimmed(uint32_t rgb, uint32_t under) {
        for (int shift : {0, 8, 16}) {
            const int seen = (rgb >> shift) & 0xFF, base = (under >> shift) & 0xFF;
            if (std::abs(seen - int(base * 0.3)) > 2) return false;
        }
        return true;
    }
};

TEST_F(MarkersTest, ArrowsStandBesideTheElementAndBobSixPixelsEitherWay) {
    struct Case {
        const char16_t* visual;
        double w, h, x, y;
    };
    // Each arrow is centred on the panel along its free axis: 219 + 62 / 2 = 250 across and 289 +
    // 62 / 2 = 320 down. The top arrow ends 6 pixels above the panel (212 + 82 = 294), while the
    // other three keep 11 pixels away, as in 300 + 11 = 311.
    const Case cases[] = {{u"ArrowTop", 62, 82, 219, 212},
                          {u"ArrowBottom", 62, 82, 219, 351},
                          {u"ArrowRight", 82, 62, 311, 289},
                          {u"ArrowLeft", 82, 62, 107, 289}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.visual));
        auto arrow = platform::make<JumpingArrow>(panel, 0, JumpingArrow::parseLocation(c.visual), true);
        TutorialSettings::TutorialLayer()->addChild(arrow);
        arrow->calcLocation();
        EXPECT_EQ(arrow->picture()->width(), c.w);
        EXPECT_EQ(arrow->picture()->height(), c.h);
        EXPECT_EQ(arrow->x(), c.x);
        EXPECT_EQ(arrow->y(), c.y);
        arrow->destroy();
        arrow->destroy();  // twice is harmless
        // A registration left behind would keep the animator working on an arrow that is gone.
        EXPECT_FALSE(Animator::isRegistered(arrow.get()));
    }
    auto top = platform::make<JumpingArrow>(panel, 0, JumpingArrow::TOP, true);
    TutorialSettings::TutorialLayer()->addChild(top);
    top->calcLocation();
    double low = top->y(), high = top->y();
    frames(1);
    // The resting y is 212, so the first frame moves one pixel up.
    EXPECT_EQ(top->y(), 211);  // first towards -6
    // At that pace, 6 frames up and 12 down reach both ends, so 40 frames cover them. Every frame
    // is sampled because the extremes are brief.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        low = std::min(low, top->y());
        high = std::max(high, top->y());
    }
    // The limits are 212 - 6 and 212 + 6.
    EXPECT_EQ(low, 206);
    EXPECT_EQ(high, 218);

    // A visual name that is no arrow must throw; reaching the line after the call is itself the
    // failure.
    try {
        JumpingArrow::parseLocation(u"Clear");
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"unknown arrow location!");
    }
}

TEST_F(MarkersTest, AnArrowWithALifeDestroysItselfThenAndALabelWidensIt) {
    // The life is in seconds: 5 means the arrow still has its picture at 4999 ms and loses it at
    // 5000. The test keeps its own pointer, so the object can be examined afterwards.
    auto timed = platform::make<JumpingArrow>(panel, 5, JumpingArrow::TOP, true, u"Click!");
    TutorialSettings::TutorialLayer()->addChild(timed);
    EXPECT_GT(timed->picture()->height(), 82);  // the label stands above the arrow
    rt().advance(4999);
    EXPECT_NE(timed->picture(), nullptr);
    rt().advance(1);
    EXPECT_EQ(timed->picture(), nullptr);
    EXPECT_FALSE(Animator::isRegistered(timed.get()));
}

TEST_F(MarkersTest, TheHighlightsDimTheStageAroundAHoleOverTheElement) {
    const uint32_t green = 0x33AA33, white = 0xFFFFFF;
    HighlightedCircle::Istance().show(*panel);
    // Centre (250, 320), radius sqrt(100^2 + 40^2) / 2 = 53.85.
    EXPECT_EQ(rgb(250, 320), green);
    // The probes at 52 and 56 pixels lie on either side of the 53.85 radius, with a little room
    // for a soft edge.
    EXPECT_EQ(rgb(250 + 52, 320), white);
    EXPECT_EQ(rgb(250, 320 - 52), white);
    EXPECT_TRUE(dimmed(rgb(250 + 56, 320), white));
    EXPECT_TRUE(dimmed(rgb(250, 320 + 56), white));
    EXPECT_TRUE(dimmed(rgb(3, 3), white));
    // The last pixel of a 450 x 800 stage: the dimming must reach the far corner.
    EXPECT_TRUE(dimmed(rgb(449, 799), white));
    HighlightedCircle::Istance().destroy();
    EXPECT_EQ(rgb(3, 3), white);

    HighlightSquere::Istance().show(*panel, 5, 5);  // the hole moves, the dim does not
    // The hole now spans (205, 305) to (305, 345). The panel's own top left corner falls outside
    // it and is dimmed, while (303, 343) lies beyond the panel but inside the hole and shows the
    // white stage.
    EXPECT_TRUE(dimmed(rgb(202, 302), green));
    EXPECT_EQ(rgb(207, 307), green);
    EXPECT_EQ(rgb(303, 343), white);
    EXPECT_TRUE(dimmed(rgb(306, 346), white));
    EXPECT_TRUE(dimmed(rgb(0, 0), white));
    // Showing again without destroy must replace the earlier picture. If the two were stacked, the
    // old dimming would still cover (202, 302).
    HighlightSquere::Istance().show(*panel);
    EXPECT_EQ(rgb(202, 302), green);
    EXPECT_EQ(HighlightSquere::Istance().numChildren(), 1);
    // The picture is 5 pixels larger than the stage in each direction.
    EXPECT_EQ(HighlightSquere::Istance().getChildAt(0)->width(), 455);
    EXPECT_EQ(HighlightSquere::Istance().getChildAt(0)->height(), 805);
}

TEST_F(MarkersTest, TheGlowShowsItsFramesInTurnKeepingTheFirstAndTheLast) {
    // The alpha climbs from 0.1 by 0.09 a frame to 1 at frame 10, then falls by the same step:
    // frame 13 has 1 - 3 * 0.09 = 0.73. Frame 19 ends at 0.19, one step above frame 0, so the loop
    // has no jump.
    const double alphas[] = {0.1,  0.19, 0.28, 0.37, 0.46, 0.55, 0.64, 0.73, 0.82, 0.91,
                             1,    0.91, 0.82, 0.73, 0.64, 0.55, 0.46, 0.37, 0.28, 0.19};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(DimmingGlow::frameAlpha(k), alphas[k], 1e-9) << k;
    DimmingGlow glow(panel, 0xFF0000);
    const auto layer = glow.glowLayer();
    const auto f = glow.frames();
    // The glow layer is the panel's lowest child, so the panel's content is drawn over it.
    EXPECT_EQ(panel->getChildAt(0), layer);
    // Turns the layer's children, from back to front, into frame numbers by comparing pointers.
    auto shown = [&] {
        std::vector<int> idx;
        for (int i = 0; i < layer->numChildren(); ++i)
            for (int k = 0; k < 20; ++k)
                if (layer->getChildAt(i) == f[k]) idx.push_back(k);
        return idx;
    };
    // One frame is due every 50 ms. Frame 0 stays at the bottom while each later one replaces the
    // one before it.
    rt().advance(50);
    EXPECT_EQ(shown(), std::vector<int>{0});
    rt().advance(50);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    rt().advance(50);
    EXPECT_EQ(shown(), (std::vector<int>{0, 2}));
    // Another 17 frames lead from 2 to 19.
    rt().advance(850);
    EXPECT_EQ(shown(), (std::vector<int>{0, 19}));
    // On wrapping round, frame 0 is brought to the top and frame 19 stays beneath it, which gives
    // the reversed order.
    rt().advance(50);
    EXPECT_EQ(shown(), (std::vector<int>{19, 0}));
    // A knockout glow: the element's own pixels are cut out, the glow lies around them.
    const auto& data = f[10]->bitmapData();
    // The top byte is the alpha: zero in the middle, where the element was cut out, and above zero
    // near the upper edge, where only glow lies.
    EXPECT_EQ(data->getPixel32(data->width() / 2, data->height() / 2) >> 24, 0u);
    EXPECT_GT(data->getPixel32(data->width() / 2, 3) >> 24, 0u);
    glow.destroy();
    EXPECT_EQ(layer->parent(), nullptr);
    // The test still holds the detached layer, so a timer left running would be seen adding frames
    // to it.
    rt().advance(200);
    EXPECT_EQ(layer->numChildren(), 0);
}

class CursorTest : public MarkersTest {
protected:
    void SetUp() override {
        MarkersTest::SetUp();
        // A plain opaque 8 x 8 square serves as the cursor picture. The atlas and both setting
        // names are in place before init is called.
        auto sheet = std::make_shared<platform::BitmapData>(8, 8, true, 0xFF000000);
        AssetsManager::createSpriteAtlas(
            u"tutorialSpriteAtlas", platform::make<platform::Bitmap>(sheet),
            xml(u"<TextureAtlas><SubTexture name='TutorialCursor' x='0' y='0' width='8' height='8'/></TextureAtlas>"));
        TutorialSettings::TUTORIAL_CURSOR_ASSET = u"TutorialCursor";
        TutorialSettings::TUTORIAL_SPRITE_ATLAS_NAME = u"tutorialSpriteAtlas";
        mover().init([this] { ++inits; });
        // Each glide starts from the pointer's position, so (10, 100) is the origin of the numbers
        // in the tests below.
        input().pointerMove(10, 100);
    }
    static MouseMover& mover() { return MouseMover::Instance(); }
    double cx() const { return mover().cursor()->x(); }
    double cy() const { return mover().cursor()->y(); }
    int inits = 0, done = 0;
};

TEST_F(CursorTest, GlidesInFiftyStepsThenHoldsForASecond) {
    EXPECT_EQ(inits, 1);
    ASSERT_NE(mover().cursor(), nullptr);
    const double t0 = now();
    // The way is 2000 by 100 pixels, cut into 50 steps of 40 and 2. The first step is taken within
    // the call, which is why the cursor is already at (50, 102).
    mover().MoveMouseToPos(2010, 200, [this] { ++done; });
    EXPECT_FALSE(platform::Mouse::visible());
    EXPECT_EQ(cx(), 50);  // steps of 40 and 2
    EXPECT_EQ(cy(), 102);
    // Adding 100 instead of 1 would make this callback visible in the final count.
    mover().MoveMouseToPos(0, 0, [this] { done += 100; });  // ignored while gliding
    // A step follows every 2 ms, so 49 are done at 96 ms: 10 + 49 * 40 = 1970. The last one lands
    // at 98 ms.
    rt().advance(t0 + 96 - now());
    EXPECT_EQ(cx(), 1970);
    rt().advance(2);
    EXPECT_EQ(cx(), 2010);
    EXPECT_EQ(cy(), 200);
    // The arrival is noticed by the check at 100 ms and the hold of 1000 ms runs from there, so
    // the callback is due at 1100 ms, not 1098.
    rt().advance(t0 + 1099 - now());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(mover().cursor()->parent(), TutorialSettings::TutorialLayer().get());
    rt().advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(platform::Mouse::visible());
    EXPECT_EQ(mover().cursor()->parent(), nullptr);
}

TEST_F(CursorTest, ShortOrLevelGlidesEndAtTheFirstCheck) {
    struct Case {
        int32_t x, y;
        double afterFirstStep;  // x
    };
    // 20 pixels on each axis: steps of 0. Level on y: one step of 10 on x.
    for (const Case c : {Case{30, 120, 10}, Case{510, 100, 20}}) {
        // Steps are whole numbers: 20 / 50 gives 0, which would never bring the cursor nearer. The
        // first check at 2 ms therefore puts it on the target, and the hold ends at 1002 ms.
        const double t0 = now();
        mover().MoveMouseToPos(c.x, c.y, [this] { ++done; });
        EXPECT_EQ(cx(), c.afterFirstStep);
        rt().advance(2);
        EXPECT_EQ(cx(), c.x);
        EXPECT_EQ(cy(), c.y);
        rt().advance(t0 + 1002 - now());
        // Puts the pointer back at the origin for the next case.
        input().pointerMove(10, 100);
    }
    EXPECT_EQ(done, 2);
}

TEST_F(CursorTest, DestroyDuringAGlideGivesThePointerBackWithoutTheCallback) {
    mover().MoveMouse(*panel, [this] { ++done; });
    EXPECT_TRUE(mover().moving());
    mover().destroy();
    EXPECT_FALSE(mover().moving());
    EXPECT_TRUE(platform::Mouse::visible());
    EXPECT_EQ(TutorialSettings::TutorialLayer()->numChildren(), 0);
    // Long enough for both the glide and the hold to have ended, so a surviving timer would have
    // called back.
    rt().advance(2000);
    EXPECT_EQ(done, 0);
    mover().MoveMouse(*panel, [this] { ++done; });  // no picture any more: ignored
    EXPECT_FALSE(mover().moving());
}

}  // namespace
}  // namespace tutorialtest
