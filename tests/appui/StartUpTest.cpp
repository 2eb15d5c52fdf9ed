// The app's start-up on the headless stage: its steps in order, what each leaves behind, the
// back key, the screen-change hook and the uncaught-error handler.
#include <gtest/gtest.h>

#include <filesystem>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/AssetDirectory.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::Globals;
using pimora::ScreenManager;
using platform::String;

class StartUpTest : public AppFixture {};

TEST_F(StartUpTest, RunsItsStepsInOrderAndRegistersWhatExists) {
    // A screen registered in the place of the inner screens sees the state the main menu left.
    struct Seen {
        bool managerOnRoot = true;
        bool menuInitiated = false;
        bool tutorialParsed = false;
        double menuBtnPosY = 0;
    } seen;
    lexiquill::LexiquillMobile::Options options;
    options.screens.push_back([&] {
        auto& sm = ScreenManager::Instance();
        seen.managerOnRoot = ScreenManager::InstancePtr()->parent() != nullptr;
        seen.menuInitiated = sm.getScreenByID(u"MainMenuScreen")->initiated();
        seen.tutorialParsed = Globals::tutorial.isObject();
        seen.menuBtnPosY = Globals::menuBtnPos.y;
        return platform::make<lexiquill::LexiquillScreen>(u"TestScreen", String(u"SWEEP_LEFT"));
    });
    ASSERT_TRUE(boot(std::move(options)));

    const std::vector<std::string> expected = {
        "startSdk",         "listenForUncaughtErrors", "setBackground",    "createAtlas",         "setTransitionTime",
        "initGlobals",      "makeSharedButtons",       "submitLoading",    "loadTutorials",       "showLoading",
        "clearLoading",     "removeChildren",          "parseTutorials",   "submitMainMenu",      "submitScreens",
        "submitErrorPopup", "addScreenManager",        "startNetworkTest", "followScreenChanges", "handleBackKey",
        "initAds",          "showMainMenu",            "requestExplanations"};
    EXPECT_EQ(app->steps(), expected);
    EXPECT_FALSE(seen.managerOnRoot);
    EXPECT_TRUE(seen.menuInitiated);
    EXPECT_TRUE(seen.tutorialParsed);
    EXPECT_GT(seen.menuBtnPosY, 0);

    auto& sm = ScreenManager::Instance();
    EXPECT_EQ(ScreenManager::InstancePtr()->parent(), app.get());
    EXPECT_EQ(app->numChildren(), 1);  // the root was emptied before the manager joined it
    EXPECT_TRUE(pimora::AssetsManager::hasBitmap(u"msgBg"));  // the atlas is the default one
    EXPECT_DOUBLE_EQ(pimora::ScreensSettings::TRANSITION_TIME, 0.3);
    EXPECT_TRUE(pimora::PimoraGuiModule::background());
    for (const char16_t* id : {u"NoErrorsPopup", u"CopyClipboardPopuop", u"ErrorPopup", u"TestScreen"})
        EXPECT_TRUE(sm.getScreenByID(id)) << platform::toUtf8(id);
    ASSERT_TRUE(errorPopup());
    EXPECT_TRUE(errorPopup()->initiated());
    EXPECT_EQ(errorPopup()->label()->text(), u"Please fill out all fields\nbefore clicking next.");
    EXPECT_TRUE(Globals::nt());
    // The tutorial subjects, each an object of topics.
    EXPECT_GE(Globals::tutorial.keys().size(), 6u);
    EXPECT_LE(Globals::tutorial.keys().size(), 10u);
    // "all_explanations" goes out once, after the main menu was asked for.
    advance(60000);
    EXPECT_EQ(requestsFor("all_explanations"), 1u);
}

TEST_F(StartUpTest, TheMenuButtonTurnsWithTheScreens) {
    lexiquill::LexiquillMobile::Options options;
    options.screens.push_back([] { return platform::make<lexiquill::LexiquillScreen>(u"TestScreen", String(u"SWEEP_LEFT")); });
    ASSERT_TRUE(boot(std::move(options)));
    auto& menu = *Globals::menuBtn();
    EXPECT_DOUBLE_EQ(menu.iconRotation(), -90);
    ScreenManager::Instance().gotoScreen(u"TestScreen");
    advance(1300);
    EXPECT_DOUBLE_EQ(menu.iconRotation(), 0);
    // A popup raises no screen change: the icon keeps its angle.
    ScreenManager::Instance().gotoScreen(u"NoErrorsPopup");
    advance(1000);
    EXPECT_DOUBLE_EQ(menu.iconRotation(), 0);
}

TEST_F(StartUpTest, BackOnTheMainMenuExitsWithZeroAndClosesAPopupFirst) {
    lexiquill::LexiquillMobile::Options options;
    options.screens.push_back([] { return platform::make<lexiquill::LexiquillScreen>(u"TestScreen", String(u"SWEEP_LEFT")); });
    ASSERT_TRUE(boot(std::move(options)));
    auto& sm = ScreenManager::Instance();

    // A popup over the main menu: its back function runs, the app stays.
    sm.gotoScreen(u"NoErrorsPopup");
    advance(600);
    EXPECT_FALSE(input().back());
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");

    // Another screen with no back function and a history of one: it stays.
    sm.gotoScreen(u"TestScreen");
    advance(1000);
    sm.clearHistory();
    input().back();
    EXPECT_EQ(currentScreen(), u"TestScreen");
    EXPECT_TRUE(exits.empty());

    sm.gotoScreen(u"MainMenuScreen");
    advance(1000);
    lexiquill::BackManager::Instance().currBackFunction = [] {};
    input().back();
    EXPECT_EQ(exits, std::vector<int>({0}));
    EXPECT_FALSE(lexiquill::BackManager::Instance().currBackFunction);
}

TEST_F(StartUpTest, AnUncaughtErrorIsHandledAndTheAppKeepsRunningOffAndroid) {
    ASSERT_TRUE(boot());
    logLines.clear();
    pimora::TimerUtils::setTimeOut([] { throw platform::TypeError(u"broken on purpose"); }, 10);
    advance(100);
    // Handled: the runtime logs nothing of its own for it, and the app does not end on LNX.
    EXPECT_EQ(logCount(u"broken on purpose"), 0u);
    advance(1500);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

TEST_F(StartUpTest, AMissingTutorialFileReachesTheErrorHandlerAndNoScreenIsRegistered) {
    // An asset directory with the settings but no tutorial texts.
    testsupport::TempDir dir;
    std::filesystem::copy_file(std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml", dir.path() / "settings.xml");
    platform::AssetDirectory::set(dir.path());
    lexiquill::LexiquillMobile::Options options;
    options.settings = platform::fromUtf8((dir.path() / "settings.xml").string());
    EXPECT_FALSE(boot(options));
    EXPECT_EQ(app->steps().back(), "showLoading");
    advance(2000);
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(ScreenManager::InstancePtr()->parent());
}

TEST_F(StartUpTest, TheAdsChainAsksForAnInterstitialOnlyWithTheAdsSwitchOn) {
    for (const bool showAds : {false, true}) {
        SCOPED_TRACE(showAds);
        if (showAds) {
            TearDown();
            SetUp();
        }
        lexiquill::LexiquillMobile::Options options;
        // Set after Globals::init, before the ads configuration arrives.
        options.screens.push_back([showAds] {
            Globals::SHOW_ADS = showAds;
            return platform::make<lexiquill::LexiquillScreen>(u"TestScreen", String(u"SWEEP_LEFT"));
        });
        ASSERT_TRUE(boot(std::move(options)));
        advance(3000);
        EXPECT_EQ(tracedCount(u"Failed to get Interstitial"), showAds ? 1u : 0u);
        EXPECT_EQ(tracedCount(u"Failed to get banner"), 0u);
    }
}

}  // namespace
}  // namespace appuitest
