// The screen changes these screens ride on, on the virtual clock: a full-screen change (the
// target current at once, the old screen cleared and the new one built at 200 ms, the slide from
// 400 ms, the change announced when it ends) and a popup over a screen (shown at 400 ms, no
// announcement).
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenEvent.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using pimora::ScreenManager;
using platform::String;

class TimelineTest : public ScreensFixture {
protected:
    void listen() {
        ScreenManager::Instance().addEventListener(pimora::ScreenEvent::SCREEN_CHANGE, [this](platform::Event& e) {
            const auto* change = dynamic_cast<const pimora::ScreenEvent*>(&e);
            announced.push_back({change && change->ScreenID ? *change->ScreenID : String(), now() - t0});
        });
    }
    void start(const String& id) {
        t0 = now();
        ScreenManager::Instance().gotoScreen(id);
    }
    void step(double ms) { advance(ms); }
    std::vector<std::pair<String, double>> announced;
    double t0 = 0;
};

TEST_F(TimelineTest, AFullScreenChangeBuildsAt200SlidesFrom400AndIsAnnouncedAtItsEnd) {
    ASSERT_TRUE(bootAt(750, 1334));
    listen();
    auto menu = screen<lexiquill::MainMenuScreen>(lexiquill::MainMenuScreen::ID);
    auto writer = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID);
    auto& sm = ScreenManager::Instance();

    start(lexiquill::WriterScreen::ID);
    // 0 ms: current, built and reset at once; the menu button already moved over.
    EXPECT_EQ(currentScreen(), lexiquill::WriterScreen::ID);
    EXPECT_TRUE(writer->initiated());
    EXPECT_EQ(lexiquill::Globals::menuBtn()->parent(), writer.get());
    EXPECT_EQ(menu->parent(), sm.contentLayer().get());
    EXPECT_EQ(writer->parent(), nullptr);
    step(190);
    EXPECT_EQ(writer->parent(), nullptr);
    // 200 ms: the main menu leaves, the Writer is built (hidden until its slide).
    step(20);
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(writer->parent(), sm.contentLayer().get());
    EXPECT_EQ(sm.mockupLayer()->numChildren(), 1);  // the picture of the main menu
    EXPECT_FALSE(writer->visible());
    step(180);
    EXPECT_FALSE(writer->visible());
    EXPECT_TRUE(announced.empty());
    // 400 ms: the slide (0.3 s) in from the right.
    step(160);
    EXPECT_TRUE(writer->visible());
    EXPECT_GT(writer->x(), 0);
    EXPECT_LT(writer->x(), 750);
    EXPECT_TRUE(announced.empty());
    step(200);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, lexiquill::WriterScreen::ID);
    EXPECT_NEAR(announced[0].second, 700, 40);
    EXPECT_EQ(writer->x(), 0);
    EXPECT_EQ(sm.mockupLayer()->numChildren(), 0);
}

TEST_F(TimelineTest, APopupOverAScreenShowsAt400msAndAnnouncesNothing) {
    ASSERT_TRUE(bootAt(450, 800));
    visit(lexiquill::WriterScreen::ID, 1200);
    listen();
    auto& sm = ScreenManager::Instance();
    auto popup = sm.getScreenByID(u"NoErrorsPopup");
    start(u"NoErrorsPopup");
    EXPECT_EQ(currentScreen(), u"NoErrorsPopup");
    step(390);
    EXPECT_NE(popup->parent(), sm.popupLayer().get());
    step(20);
    EXPECT_EQ(popup->parent(), sm.popupLayer().get());
    EXPECT_EQ(sm.dimmingRectangle()->parent(), sm.popupLayer().get());
    step(1000);
    EXPECT_TRUE(announced.empty());
    // The Writer screen stays under it, its menu button unturned.
    EXPECT_EQ(screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID)->parent(), sm.contentLayer().get());
    EXPECT_NEAR(lexiquill::Globals::menuBtn()->iconRotation(), 0, 0.01);
}

}  // namespace
}  // namespace appscreenstest
