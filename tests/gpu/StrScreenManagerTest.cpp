#include <gtest/gtest.h>

#include <filesystem>

#include "pimora/guiModule/gpu/events/ScreenEvent.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/gpu/Stage.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/Pixels.hpp"

using namespace pimora;
using platform::make;
using platform::String;
namespace g = platform::gpu;
using Layer = StrScreenManager::Layer;

namespace {

class StrScreenManagerTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        gpu = g::Stage::start(stage());
    }
    // A screen filled with one colour over the whole stage.
    StrBasicScreenPtr screen(const String& id, uint32_t argb, const String& type = u"SCREEN",
                             std::optional<String> transition = std::nullopt) {
        auto s = make<StrBasicScreen>(id, type, transition);
        platform::BitmapData data(type == u"POPUP" ? 200 : stage().stageWidth(),
                                  type == u"POPUP" ? 100 : stage().stageHeight(), true, argb);
        s->addChild(make<g::Image>(g::Texture::fromBitmapData(data)));
        return s;
    }
    StrScreenManager& manager() {
        StrScreenManager& m = StrScreenManager::Instance();
        if (!m.parent()) gpu->addChild(m.sharedAs<StrScreenManager>());
        return m;
    }
    static bool on(StrScreenManager& m, Layer l, const platform::DisplayObjectPtr& o) {
        return o && o->parent() == m.layer(l).get();
    }
    g::StagePtr gpu;
};

}  // namespace

TEST_F(StrScreenManagerTest, AVisitWithATransitionFollowsTheTimeline) {
    EXPECT_FALSE(StrScreenManager::isSupported());
    StrScreenManager& m = manager();
    EXPECT_TRUE(StrScreenManager::isSupported());
    EXPECT_EQ(m.currentScreenID(), std::nullopt);
    auto a = screen(u"A", 0xFFFF0000);
    auto b = screen(u"B", 0xFF0000FF);
    m.submitScreen(a);
    m.submitScreen(b);
    std::vector<std::pair<double, std::optional<String>>> changes;
    m.addEventListener(gpu::ScreenEvent::SCREEN_CHANGE, [&](platform::Event& e) {
        changes.emplace_back(now(), static_cast<gpu::ScreenEvent&>(e).ScreenID);
    });

    // The first visit has nothing to snapshot: it shows at the build, the event at once.
    const double t0 = now();
    m.gotoScreen(u"A", String(u"SWEEP_LEFT"));
    EXPECT_FALSE(m.layer(Layer::Loading)->numChildren() == 0);  // the overlay is on
    rt().advance(200);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first - t0, 200);
    EXPECT_TRUE(on(m, Layer::Content, a));
    EXPECT_EQ(m.layer(Layer::Loading)->numChildren(), 0);

    // The second: overlay, 200 ms build, 400 ms the motion starts, about 700 ms the event.
    const double t1 = now();
    m.gotoScreen(u"B", String(u"SWEEP_LEFT"));
    EXPECT_GT(m.layer(Layer::Loading)->numChildren(), 0);
    rt().advance(200);
    EXPECT_TRUE(on(m, Layer::Content, b));
    EXPECT_EQ(m.layer(Layer::Mockup)->numChildren(), 1);  // the snapshot of A
    EXPECT_EQ(m.layer(Layer::Loading)->numChildren(), 0);
    EXPECT_FALSE(b->visible());
    rt().advance(200);
    EXPECT_TRUE(b->visible());
    EXPECT_NEAR(b->x(), stage().stageWidth(), 1);  // a left sweep comes in from the right
    rt().advance(150);
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), stage().stageWidth());
    ASSERT_TRUE(screenshot((std::filesystem::path(TEST_BINARY_PATH).parent_path() / "screenshots" / "gpu" / "sweep_midway.png").string()));
    EXPECT_EQ(changes.size(), 1u);
    rt().advance(250);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].first - t1, 700, 40);
    EXPECT_EQ(changes[1].second, String(u"B"));
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(m.layer(Layer::Mockup)->numChildren(), 0);
}

TEST_F(StrScreenManagerTest, HistoryBackPopupsAndMisuse) {
    StrScreenManager& m = manager();
    for (const char16_t* id : {u"A", u"B", u"C", u"D"}) m.submitScreen(screen(id, 0xFF808080));
    auto popup = screen(u"P", 0xFF00FF00, u"POPUP");
    m.submitScreen(popup);
    m.clearHistory();
    EXPECT_TRUE(m.history().empty());

    for (const char16_t* id : {u"A", u"B", u"C"}) m.gotoScreen(id);
    rt().advance(300);
    m.back();
    rt().advance(300);
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"B"}));
    EXPECT_EQ(m.currentScreenID(), String(u"B"));
    m.gotoScreen(u"D");
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"B", u"D"}));
    rt().advance(300);

    // A popup enters the history; back re-visits the screen before it; the popup layer keeps
    // its content until clearPopup.
    m.gotoScreen(u"P");
    rt().advance(500);
    EXPECT_TRUE(on(m, Layer::Popup, popup));
    EXPECT_EQ(m.history().back(), u"P");
    m.back();
    rt().advance(500);
    EXPECT_EQ(m.currentScreenID(), String(u"D"));
    EXPECT_TRUE(on(m, Layer::Popup, popup));
    m.clearPopup();
    EXPECT_EQ(m.layer(Layer::Popup)->numChildren(), 0);

    // An unknown screen is recorded, then refused.
    EXPECT_THROW(m.gotoScreen(u"nowhere"), platform::Error);
    EXPECT_EQ(m.history().back(), u"nowhere");
    // removeScreen takes the ID out of the history too.
    m.removeScreen(u"nowhere");
    m.removeScreen(u"B");
    EXPECT_EQ(m.history(), (std::vector<String>{u"A", u"D"}));
    // Later visits record as before.
    m.gotoScreen(u"C");
    m.removeScreen(u"A");
    m.submitScreen(screen(u"X", 0xFF000000));
    m.gotoScreen(u"X");
    EXPECT_EQ(m.history(), (std::vector<String>{u"D", u"C", u"X"}));
    rt().advance(500);
    EXPECT_THROW(m.getScreenByID(u"A"), platform::Error);
    EXPECT_EQ(m.getScreenByID(u"X")->id(), u"X");
}

TEST_F(StrScreenManagerTest, TheGpuScreenLiesUnderTheDisplayTreeAndAStillLayerDrawsNothing) {
    StrScreenManager& m = manager();
    m.submitScreen(screen(u"A", 0xFFFF0000));
    m.gotoScreen(u"A");
    rt().advance(300);
    auto overlay = make<platform::Shape>();
    overlay->graphics().beginFill(0x00FF00, 1);
    overlay->graphics().drawRect(0, 0, 50, 50);
    overlay->graphics().endFill();
    stage().addChild(overlay);
    ASSERT_TRUE(stage().render());
    cairo_surface_t* s = stage().renderer().surface();
    EXPECT_EQ(testsupport::surfaceRgb(s, 10, 10), 0x00FF00u);
    EXPECT_EQ(testsupport::surfaceRgb(s, 100, 100), 0xFF0000u);
    EXPECT_FALSE(stage().render());
}
