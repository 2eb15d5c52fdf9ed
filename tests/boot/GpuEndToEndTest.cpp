// The SDK booted from its settings file on the headless host with the GPU layer on: the
// background moves into the GPU layer, two GPU screens and a popup are walked with the back key
// through the lifecycle keeper (whose back reaches the GPU manager, there being no display-list
// one), a display-tree label stays on top, and screenshots of each step go to the build
// directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/gpu/events/ScreenEvent.hpp"
#include "pimora/guiModule/gpu/screens/StrBasicScreen.hpp"
#include "pimora/guiModule/gpu/screens/StrScreenManager.hpp"
#include "pimora/guiModule/gpu/text/StrTextQuick.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/Stage.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/support/Pixels.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;
namespace g = platform::gpu;

class GpuEndToEndTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        uninitiate();
        platform::EmbeddedResources::loadFrom(LEXIQUILL_SOURCE_ASSETS);
    }
    bool shot(const std::string& name) { return screenshot(screenshotPath("gpu/" + name)); }
    // A GPU screen: a filled picture with its title on it.
    static StrBasicScreenPtr gpuScreen(const String& id, const String& type, std::optional<String> transition,
                                       uint32_t rgb, const String& title, int w, int h) {
        auto screen = platform::make<StrBasicScreen>(id, type, transition);
        screen->addChild(platform::make<g::Image>(
            g::Texture::fromBitmapData(platform::BitmapData(w, h, true, 0xFF000000u | rgb))));
        auto label = platform::make<StrTextQuick>(title, 30, 0xFFFFFF);
        label->setX(20);
        label->setY(60);
        screen->addChild(label);
        return screen;
    }
    // A pixel of the frame as shown (the GPU layer included), opaque.
    uint32_t pixel(int x, int y) {
        stage().render();
        return 0xFF000000u | testsupport::surfaceRgb(stage().renderer().surface(), x, y);
    }
};

TEST_F(GpuEndToEndTest, TwoGpuScreensAndAPopupWalkedWithTheBackKey) {
    const std::string settings = (std::filesystem::path(__FILE__).parent_path() / "settings.xml").string();
    int booted = 0;
    Pimora::init(stagePtr(), platform::fromUtf8(settings), [&] { ++booted; }, Pimora::SMARTPHONE_TOUCH, u"",
                 {PimoraGuiModule::staticClassInfo()});
    ASSERT_TRUE(runUntil([&] { return booted == 1; }, 5000));

    // The app's background, then the GPU layer: its manager takes the background over.
    PimoraGuiModule::setBackgroundImage(platform::make<platform::Bitmap>(SpSc::_mainbg()));
    auto gpu = g::Stage::start(stage());
    StrScreenManager& sm = StrScreenManager::Instance();
    gpu->addChild(sm.sharedAs<StrScreenManager>());
    ASSERT_NE(PimoraGuiModule::gpuBackground(), nullptr);
    EXPECT_EQ(sm.layer(StrScreenManager::Background)->numChildren(), 1);
    EXPECT_FALSE(ScreenManager::isSupported());

    const int W = stage().stageWidth(), H = stage().stageHeight();
    sm.submitScreen(gpuScreen(u"Menu", ScreenType::SCREEN, String(u"SWEEP_RIGHT"), 0x2E5E9E, u"GPU menu", W, H - 100));
    sm.submitScreen(gpuScreen(u"Writer", ScreenType::SCREEN, String(u"SWEEP_LEFT"), 0x3E8E5E, u"GPU writer", W, H - 100));
    sm.submitScreen(gpuScreen(u"Info", ScreenType::POPUP, String(u"FADE"), 0x5A3D8A, u"A GPU popup", 300, 200));
    std::vector<String> changes;
    sm.addEventListener(gpu::ScreenEvent::SCREEN_CHANGE, [&](platform::Event& e) {
        changes.push_back(static_cast<gpu::ScreenEvent&>(e).ScreenID.value_or(u"<none>"));
    });
    // A display-tree label over the GPU layer.
    auto banner = platform::make<GuiTextQuick>(u"display tree", 24, 0xFFFF00);
    banner->setX(20);
    banner->setY(H - 60);
    stage().addChild(banner);
    // The back key goes back through the GPU manager; leaving the popup also takes it away.
    Pimora::configAppBehaviour(AppChiefConfig::create(AppChiefConfig::SCREEN_MANAGER, AppChiefConfig::IGNORE, nullptr,
                                                      nullptr, nullptr, [&] {
                                                          if (sm.currentScreenID() == u"Info") sm.clearPopup();
                                                          return true;
                                                      }));

    sm.gotoScreen(u"Menu");
    advance(800);
    EXPECT_EQ(changes, std::vector<String>({u"Menu"}));
    EXPECT_TRUE(shot("01-menu.png"));
    EXPECT_EQ(pixel(5, 5), 0xFF2E5E9Eu);
    const uint32_t backgroundBelow = pixel(5, H - 5);  // the GPU background under the screens
    EXPECT_NE(backgroundBelow, 0xFF2E5E9Eu);

    const double t0 = now();
    sm.gotoScreen(u"Writer");
    advance(t0 + 550 - now());
    EXPECT_TRUE(shot("02-transition.png"));
    // Mid-way the writer comes in from the right while the menu's picture leaves to the left.
    EXPECT_EQ(pixel(5, 300), 0xFF2E5E9Eu);
    EXPECT_EQ(pixel(W - 5, 300), 0xFF3E8E5Eu);
    advance(400);
    EXPECT_TRUE(shot("03-writer.png"));
    EXPECT_EQ(pixel(5, 5), 0xFF3E8E5Eu);

    sm.gotoScreen(u"Info");
    advance(900);
    EXPECT_TRUE(shot("04-popup.png"));
    EXPECT_EQ(pixel(100, 150), 0xFF5A3D8Au);  // the popup, at the manager's origin
    EXPECT_NE(pixel(5, 400), 0xFF3E8E5Eu);    // the writer, dimmed
    EXPECT_EQ(changes, std::vector<String>({u"Menu", u"Writer"}));

    // Back leaves the popup for the writer, then goes back to the menu; then nothing is left.
    EXPECT_FALSE(input().back());
    advance(900);
    EXPECT_EQ(sm.currentScreenID(), u"Writer");
    EXPECT_EQ(sm.layer(StrScreenManager::Popup)->numChildren(), 0);
    EXPECT_TRUE(shot("05-back-to-writer.png"));
    EXPECT_EQ(pixel(5, 400), 0xFF3E8E5Eu);
    EXPECT_FALSE(input().back());
    advance(900);
    EXPECT_EQ(sm.currentScreenID(), u"Menu");
    EXPECT_TRUE(shot("06-back-to-menu.png"));
    EXPECT_EQ(pixel(5, 5), 0xFF2E5E9Eu);
    EXPECT_EQ(sm.history(), std::vector<String>({u"Menu"}));
    EXPECT_FALSE(input().back());
    EXPECT_EQ(tracedCount(u"Can't go back, there is no more screens in ScreenManager's history"), 1u);
    EXPECT_EQ(changes, std::vector<String>({u"Menu", u"Writer", u"Writer", u"Menu"}));
    // The display tree's label over the GPU layer.
    int yellow = 0;
    for (int y = H - 60; y < H - 30; ++y)
        for (int x = 20; x < 120; ++x) yellow += testsupport::nearRgb(pixel(x, y), 0xFFFF00, 40);
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(pixel(5, H - 5), backgroundBelow);
    EXPECT_TRUE(exits.empty());
}

}  // namespace
}  // namespace boottest
