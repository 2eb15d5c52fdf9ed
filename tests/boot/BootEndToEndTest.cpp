// The SDK booted from a settings file on the headless host, as an app does it: the splash, two
// screens and a popup, walked with the back key through the lifecycle keeper, with screenshots
// of what the user sees written to the build directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/appCheif/AppChief.hpp"
#include "pimora/guiModule/gui/SpSc.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/types/ScreenType.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/pimoraGamesInitiator/Pimora.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Stage.hpp"
#include "platform/resources/EmbeddedResources.hpp"
#include "platform/system/Application.hpp"
#include "tests/boot/BootFixture.hpp"
#include "tests/boot/TestScreen.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

class BootEndToEndTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        uninitiate();
        platform::EmbeddedResources::loadFrom(LEXIQUILL_SOURCE_ASSETS);
    }
    bool shot(const std::string& name) { return screenshot(screenshotPath(name)); }
};

// The stage as the user sees it, as pixels.
platform::BitmapDataPtr frameOf(platform::Stage& stage) {
    auto data = std::make_shared<platform::BitmapData>(stage.stageWidth(), stage.stageHeight(), false, 0xFFFFFFFF);
    data->draw(stage);
    return data;
}

TEST_F(BootEndToEndTest, BootsShowsTheSplashAndWalksScreensWithTheBackKey) {
    const std::string settings = (std::filesystem::path(__FILE__).parent_path() / "settings.xml").string();
    int booted = 0;
    Pimora::init(stagePtr(), platform::fromUtf8(settings), [&] { ++booted; }, Pimora::SMARTPHONE_TOUCH, u"",
                 {PimoraGuiModule::staticClassInfo()});

    // The splash covers the stage, opaque, once the module has started.
    ASSERT_TRUE(runUntil([] { return PimoraGuiModule::splash() != nullptr; }, 2000));
    advance(500);
    ASSERT_NE(PimoraGuiModule::splash(), nullptr);
    EXPECT_TRUE(shot("01-splash.png"));
    EXPECT_EQ(frameOf(stage())->getPixel32(2, 2) & 0xFFFFFF, SpSc::_mainbg()->getPixel32(0, 0) & 0xFFFFFF);
    ASSERT_TRUE(runUntil([&] { return booted == 1; }, 5000));
    EXPECT_FALSE(GuiModuleSettings::ENABLE_TOOL_TIPS);
    EXPECT_EQ(GuiModuleSettings::TEXT_FONT, u"Scada");

    // What the app does next: background, screens, the manager on the stage, the back key.
    auto background = platform::make<platform::Bitmap>(SpSc::_mainbg());
    PimoraGuiModule::setBackgroundImage(background);
    auto& sm = ScreenManager::Instance();
    stage().addChild(ScreenManager::InstancePtr());
    auto menu = platform::make<TestScreen>(u"Menu", ScreenType::SCREEN, TransitionValue(u"SWEEP_RIGHT"), 0x2E5E9E,
                                           u"Main menu");
    auto writer = platform::make<TestScreen>(u"Writer", ScreenType::SCREEN, TransitionValue(u"SWEEP_LEFT"), 0x3E8E5E,
                                             u"Writer");
    auto popup = platform::make<TestScreen>(u"Info", ScreenType::POPUP, TransitionValue(), 0x5A3D8A, u"A popup",
                                            300, 200);
    sm.submitScreen(menu);
    sm.submitScreen(writer);
    sm.submitScreen(popup);
    std::vector<String> changes;
    sm.addEventListener(ScreenEvent::SCREEN_CHANGE, [&](platform::Event& e) {
        changes.push_back(dynamic_cast<ScreenEvent&>(e).ScreenID.value_or(u"<none>"));
    });
    Pimora::configAppBehaviour(AppChiefConfig::create(AppChiefConfig::IGNORE, AppChiefConfig::IGNORE, nullptr, [&] {
        ScreenManager& manager = ScreenManager::Instance();
        if (manager.currentScreenID() == u"Menu") {
            platform::Application::exit(0);
        } else if (manager.currentScreen() && manager.currentScreen()->type() == ScreenType::POPUP) {
            manager.currentScreen()->clear();
            manager.clearPopup();
        } else {
            manager.back();
        }
    }));

    sm.gotoScreen(u"Menu");
    advance(800);
    EXPECT_EQ(changes, std::vector<String>({u"Menu"}));
    EXPECT_TRUE(shot("02-menu.png"));
    EXPECT_EQ(frameOf(stage())->getPixel32(5, 5), 0xFF2E5E9Eu);

    const double t0 = now();
    sm.gotoScreen(u"Writer");
    advance(t0 + 550 - now());
    EXPECT_TRUE(shot("03-transition.png"));
    // Mid-way: the writer comes in from the right while the menu's picture leaves to the left.
    auto mid = frameOf(stage());
    EXPECT_EQ(mid->getPixel32(5, 100), 0xFF2E5E9Eu);
    EXPECT_EQ(mid->getPixel32(445, 100), 0xFF3E8E5Eu);
    advance(400);
    EXPECT_TRUE(shot("04-writer.png"));
    EXPECT_EQ(frameOf(stage())->getPixel32(5, 5), 0xFF3E8E5Eu);

    sm.gotoScreen(u"Info");
    advance(600);
    EXPECT_TRUE(shot("05-popup.png"));
    auto withPopup = frameOf(stage());
    EXPECT_EQ(withPopup->getPixel32(100, 320), 0xFF5A3D8Au);  // the popup
    EXPECT_NE(withPopup->getPixel32(5, 5), 0xFF3E8E5Eu);                    // the writer, dimmed
    EXPECT_EQ(changes, std::vector<String>({u"Menu", u"Writer"}));

    // Back closes the popup, then goes back to the menu, then leaves the app.
    EXPECT_FALSE(input().back());
    EXPECT_EQ(sm.currentScreenID(), u"Writer");
    EXPECT_EQ(popup->clears, 1);
    EXPECT_EQ(frameOf(stage())->getPixel32(5, 5), 0xFF3E8E5Eu);
    EXPECT_FALSE(input().back());
    advance(800);
    EXPECT_EQ(sm.currentScreenID(), u"Menu");
    EXPECT_TRUE(shot("06-back-to-menu.png"));
    EXPECT_EQ(frameOf(stage())->getPixel32(5, 5), 0xFF2E5E9Eu);
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(input().back());
    EXPECT_EQ(exits, std::vector<int>({0}));
    EXPECT_EQ(changes, std::vector<String>({u"Menu", u"Writer", u"Menu"}));
}

}  // namespace
}  // namespace boottest
