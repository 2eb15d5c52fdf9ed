// GPU screens drawn beneath display-tree objects: what shows where, every incremental frame the
// same pixels as a full repaint while screens change, move and animate, and a still GPU layer
// repainting nothing.
#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

#include "pimora/guiModule/gpu/animations/StrAnimationSheet.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/gpu/Stage.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/Pixels.hpp"

using namespace pimora;
using platform::make;
using platform::String;
using testsupport::surfaceRgb;
namespace g = platform::gpu;

namespace {

g::TexturePtr solid(int w, int h, uint32_t argb) {
    return g::Texture::fromBitmapData(platform::BitmapData(w, h, true, argb));
}

class GpuRedrawTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        gpu = g::Stage::start(stage());
        StrScreenManager& m = StrScreenManager::Instance();
        gpu->addChild(m.sharedAs<StrScreenManager>());
    }
    StrScreenManager& manager() { return StrScreenManager::Instance(); }
    StrBasicScreenPtr screen(const String& id, uint32_t argb, const String& type = u"SCREEN") {
        auto s = make<StrBasicScreen>(id, type);
        const bool popup = type == u"POPUP";
        s->addChild(make<g::Image>(solid(popup ? 200 : stage().stageWidth(), popup ? 100 : stage().stageHeight(), argb)));
        return s;
    }
    static platform::ShapePtr box(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
        auto s = make<platform::Shape>();
        s->graphics().beginFill(rgb, alpha);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    }
    static std::vector<unsigned char> bytes(cairo_surface_t* s) {
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        return {d, d + size_t(cairo_image_surface_get_height(s)) * size_t(cairo_image_surface_get_stride(s))};
    }
    // The stage's incremental frame against a full repaint by a renderer of its own.
    ::testing::AssertionResult sameAsFullRepaint() {
        stage().render();
        platform::Renderer fresh;
        fresh.renderStage(stage());
        const auto got = bytes(stage().renderer().surface()), want = bytes(fresh.surface());
        const int stride = cairo_image_surface_get_stride(fresh.surface());
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i])
                return ::testing::AssertionFailure()
                       << "pixel (" << (i % size_t(stride)) / 4 << ", " << i / size_t(stride) << ") differs";
        return ::testing::AssertionSuccess();
    }
    // Runs the frames of ms of virtual time, comparing after each.
    int framesMatching(double ms) {
        int mismatches = 0;
        const double end = now() + ms;
        while (now() < end) {
            frames(1);
            if (!sameAsFullRepaint()) ++mismatches;
        }
        return mismatches;
    }
    long long repaintedPixels() {
        long long n = 0;
        for (const auto& a : stage().renderer().lastAreas()) n += a.pixels();
        return n;
    }
    g::StagePtr gpu;
};

}  // namespace

TEST_F(GpuRedrawTest, AGpuScreenShowsUnderTheDisplayTreesOverlay) {
    StrScreenManager& m = manager();
    m.submitScreen(screen(u"A", 0xFFFF0000));
    m.gotoScreen(u"A");
    rt().advance(300);
    stage().addChild(box(0, 0, 50, 50, 0x00FF00));
    stage().addChild(box(100, 100, 40, 40, 0x0000FF, 0.5));
    ASSERT_TRUE(stage().render());
    cairo_surface_t* s = stage().renderer().surface();
    EXPECT_EQ(surfaceRgb(s, 10, 10), 0x00FF00u);                       // the overlay over the screen
    EXPECT_EQ(surfaceRgb(s, 200, 300), 0xFF0000u);                     // the screen alone
    EXPECT_TRUE(testsupport::nearRgb(surfaceRgb(s, 120, 120), 0x800080, 2));  // half the overlay over the screen
    // The popup on its dimmer: between the screen and the overlay.
    m.submitScreen(screen(u"P", 0xFFFFFF00, u"POPUP"));
    m.gotoScreen(u"P");
    rt().advance(500);
    stage().render();
    EXPECT_EQ(surfaceRgb(s, 10, 10), 0x00FF00u);
    EXPECT_EQ(surfaceRgb(s, 150, 90), 0xFFFF00u);
    // The dimmer (black at LOADING_ALPHA) over the screen.
    const int red = int(255 * (1 - ScreensSettings::LOADING_ALPHA));
    EXPECT_TRUE(testsupport::nearRgb(surfaceRgb(s, 225, 700), uint32_t(red) << 16, 1));
}

TEST_F(GpuRedrawTest, IncrementalFramesEqualAFullRepaintAndAStillLayerCostsNothing) {
    StrScreenManager& m = manager();
    auto a = screen(u"A", 0xFFFF0000);
    auto b = screen(u"B", 0xFF0000FF);
    auto spinner = platform::make<StrAnimationSheet>(u"", std::nullopt, u"", 1u, nullptr,
                                                     std::make_shared<StrAnimationSheet::Frames>(StrAnimationSheet::Frames{
                                                         solid(30, 30, 0xFF00FF00), solid(30, 30, 0xFFFFFFFF),
                                                         solid(30, 30, 0xFF000000)}));
    spinner->setX(60);
    spinner->setY(420);
    b->addChild(spinner);
    m.submitScreen(a);
    m.submitScreen(b);
    m.submitScreen(screen(u"P", 0xFFFFFF00, u"POPUP"));
    stage().addChild(box(20, 20, 120, 60, 0x00FFFF));
    stage().addChild(box(200, 380, 120, 120, 0xFF00FF, 0.6));
    ASSERT_TRUE(sameAsFullRepaint());

    m.gotoScreen(u"A");
    EXPECT_EQ(framesMatching(400), 0);
    m.gotoScreen(u"B", String(u"SWEEP_LEFT"));  // the overlay, the build, then both screens slide
    spinner->play(true);
    EXPECT_EQ(framesMatching(900), 0);
    m.gotoScreen(u"P", String(u"FADE"));
    EXPECT_EQ(framesMatching(900), 0);
    m.clearPopup();
    EXPECT_EQ(framesMatching(100), 0);
    // Back from the popup to B; then a texture's pixels change under an unmoved image.
    m.back();
    EXPECT_EQ(framesMatching(700), 0);
    auto image = std::dynamic_pointer_cast<g::Image>(b->getChildAt(0));
    ASSERT_TRUE(image);
    image->texture()->uploadBitmapData(platform::BitmapData(stage().stageWidth(), stage().stageHeight(), true, 0xFF808000));
    EXPECT_EQ(framesMatching(100), 0);
    EXPECT_EQ(surfaceRgb(stage().renderer().surface(), 225, 700), 0x808000u);

    // Still: nothing is drawn. A small display-tree change repaints its own area only.
    spinner->stop();
    frames(2);
    const uint64_t draws = stage().renderer().drawCount();
    frames(5);
    EXPECT_FALSE(stage().render());
    EXPECT_EQ(stage().renderer().drawCount(), draws);
    stage().getChildAt(0)->setX(30);
    ASSERT_TRUE(stage().render());
    EXPECT_LT(repaintedPixels(), 450LL * 800 / 20);
    EXPECT_TRUE(sameAsFullRepaint());
}
