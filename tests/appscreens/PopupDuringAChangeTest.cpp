// The app's popups asked for while a full-screen change is under way, on the virtual clock: the
// start-up's unreachable report and a bad "all_explanations" reply soon after the start-up asks
// for the main menu, and the network test's report while the Writer slides back to the main
// menu. Whenever it comes, the new screen is built, shown and announced first, the popup opens
// over it, and closing the popup shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "lexiquill/managers/NetworkTest.hpp"
#include "lexiquill/screens/ErrorPopup.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using lexiquill::Globals;
using lexiquill::MainMenuScreen;
using pimora::ScreenManager;
using platform::String;

class PopupDuringAChangeTest : public ScreensFixture {
protected:
    // What each screen-change event found: the screen it named, and whether the error popup
    // was current or on the popup layer already.
    struct Announcement {
        String id;
        String current;
        bool popupOpen;
    };
    void listen() {
        auto& sm = ScreenManager::Instance();
        sm.addEventListener(pimora::ScreenEvent::SCREEN_CHANGE, [this, &sm](platform::Event& e) {
            const auto* change = dynamic_cast<const pimora::ScreenEvent*>(&e);
            const auto popup = errorPopup();
            announced.push_back({change && change->ScreenID ? *change->ScreenID : String(), sm.currentScreenID(),
                                 popup && popup->parent() == sm.popupLayer().get()});
        });
    }
    // The start-up up to its request of the main menu (the moment the main menu becomes current).
    bool startUntilTheMainMenuIsAskedFor() {
        lexiquill::LexiquillMobile::Options options;
        options.settings = platform::fromUtf8((std::filesystem::path(LEXIQUILL_SOURCE_ASSETS) / "settings.xml").string());
        app = platform::make<lexiquill::LexiquillMobile>(std::move(options));
        stage().addChild(app);
        return runUntil([] {
            return ScreenManager::isSupported() && ScreenManager::Instance().currentScreenID() == MainMenuScreen::ID;
        });
    }
    // The target was announced once, by name, before the popup opened; it is on the content
    // layer and visible under the open error popup; a tap closes the popup and shows it again.
    void expectThePopupOver(const String& target) {
        auto& sm = ScreenManager::Instance();
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.front().id, target);
        EXPECT_EQ(announced.front().current, target);
        EXPECT_FALSE(announced.front().popupOpen);
        auto screen = sm.getScreenByID(target);
        EXPECT_EQ(screen->parent(), sm.contentLayer().get());
        EXPECT_TRUE(screen->visible());
        EXPECT_EQ(currentScreen(), u"ErrorPopup");
        EXPECT_EQ(errorPopup()->parent(), sm.popupLayer().get());
        input().tap(5, 5);
        EXPECT_EQ(currentScreen(), target);
        EXPECT_EQ(screen->parent(), sm.contentLayer().get());
        EXPECT_TRUE(screen->visible());
        EXPECT_EQ(sm.popupLayer()->numChildren(), 0);
    }
    std::vector<Announcement> announced;
};

// --- the start-up: the probe's unreachable report, or a reply to "all_explanations" that cannot
// be read, arriving this many ms after the main menu was asked for.
struct StartUpRow {
    const char* report;
    double at;
};
void PrintTo(const StartUpRow& row, std::ostream* os) { *os << row.report << " at " << row.at << " ms"; }

class PopupDuringTheStartUpTest : public PopupDuringAChangeTest, public ::testing::WithParamInterface<StartUpRow> {
protected:
    void configure() override {
        PopupDuringAChangeTest::configure();
        auto& scripted = platform::ScriptedTransport::instance();
        const StartUpRow& row = GetParam();
        // Both requests go out in the start-up step that asks for the main menu.
        if (std::string(row.report) == "unreachable")
            scripted.scriptPrefix("http://probe.test/", platform::ScriptedReply::fail(platform::TransportFailure::IO, row.at));
        else
            scripted.scriptPrefix("http://text.test/", platform::ScriptedReply::text("not a reply", 200, row.at));
    }
};

TEST_P(PopupDuringTheStartUpTest, TheMainMenuIsShownAndAnnouncedUnderTheErrorPopup) {
    ASSERT_TRUE(startUntilTheMainMenuIsAskedFor());
    listen();
    advance(1500);
    expectThePopupOver(MainMenuScreen::ID);
}

INSTANTIATE_TEST_SUITE_P(Reports, PopupDuringTheStartUpTest,
                         ::testing::Values(StartUpRow{"unreachable", 0}, StartUpRow{"unreachable", 150},
                                           StartUpRow{"unreachable", 199}, StartUpRow{"unreachable", 250},
                                           StartUpRow{"badExplanations", 0}, StartUpRow{"badExplanations", 150},
                                           StartUpRow{"badExplanations", 199}, StartUpRow{"badExplanations", 250}),
                         [](const ::testing::TestParamInfo<StartUpRow>& info) {
                             return std::string(info.param.report) + "At" + std::to_string(int(info.param.at));
                         });

// --- from the Writer back to the main menu (its slide announced at about 700 ms), with the
// network test's report this many ms after the change was asked for.
class PopupDuringTheSlideToTheMainMenuTest : public PopupDuringAChangeTest, public ::testing::WithParamInterface<double> {};

TEST_P(PopupDuringTheSlideToTheMainMenuTest, TheMainMenuIsShownAndAnnouncedUnderTheErrorPopup) {
    ASSERT_TRUE(bootAt(450, 800));
    visit(lexiquill::WriterScreen::ID, 1200);
    listen();
    const double t0 = now();
    ScreenManager::Instance().gotoScreen(MainMenuScreen::ID);
    advance(GetParam());
    Globals::nt()->offline();
    advance(t0 + 2000 - now());
    expectThePopupOver(MainMenuScreen::ID);
}

INSTANTIATE_TEST_SUITE_P(AskedAt, PopupDuringTheSlideToTheMainMenuTest, ::testing::Values(0, 210, 399, 450, 650, 800),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Ms" + std::to_string(int(info.param));
                         });

}  // namespace
}  // namespace appscreenstest
