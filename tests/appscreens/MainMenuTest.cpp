// The main menu: its layout at the target size and at the default size, the menu button's raise
// and turn, the options' radio group and their delayed screen change, the support link and the
// search box in both styles.
#include <gtest/gtest.h>

#include <cmath>

#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/components/menuGeneral/TechSupportComponent.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/gui/components/menuOptions/WriterOption.hpp"
#include "lexiquill/gui/components/search/MenuSearchComponent.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/Browser.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using lexiquill::Globals;
using lexiquill::MainMenuScreen;
using platform::String;

struct Size {
    int w, h;
    // The support link's bottom above the stage's bottom edge, where it is known (< 0: not).
    double linkGap;
};

class MainMenuLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(MainMenuLayoutTest, PlacesItsPartsInOrderAndRaisesTheButtonOnlyBeforeAnInnerScreen) {
    const Size size = GetParam();
    ASSERT_TRUE(bootAt(size.w, size.h));
    auto menu = screen<MainMenuScreen>(MainMenuScreen::ID);
    const auto s = [](double n) { return pimora::ScalingFactors::getScaleNum(n); };
    const auto logo = stageRect(*menu->logo());
    const auto search = stageRect(*menu->search());
    const auto options = stageRect(*menu->menuOptions());
    const auto link = stageRect(*menu->techSupport());
    const auto& btn = *Globals::menuBtn();

    // Added in the order logo, search box, options, link
    // (each visit puts the menu button on top again)
    EXPECT_LT(menu->getChildIndex(menu->logo()), menu->getChildIndex(menu->search()));
    EXPECT_LT(menu->getChildIndex(menu->search()), menu->getChildIndex(menu->menuOptions()));
    EXPECT_LT(menu->getChildIndex(menu->menuOptions()), menu->getChildIndex(menu->techSupport()));

    struct Row {
        const char* what;
        double actual, expected;
    };
    const Row rows[] = {
        {"logo top", logo.y, Globals::TOP_GAP},
        {"logo centred", logo.x + logo.width / 2, size.w / 2.0},
        {"button x", btn.x(), Globals::LEFT_GAP * 0.5 + btn.width()},
        {"button on the logo's middle line, raised", btn.y(), logo.y + logo.height / 2 - Globals::MENU_BTN_GAP},
        {"stored position without the raise", Globals::menuBtnPos.y, logo.y + logo.height / 2},
        {"search top", search.y, logo.bottom() + s(20)},
        {"search centred", search.x + search.width / 2, size.w / 2.0},
        {"search width", menu->search()->wdt(), size.w - Globals::LEFT_GAP - Globals::RIGHT_GAP},
        {"options top", options.y, search.y + menu->search()->hgt() + s(30)},
        {"options stacked", options.height, 3 * (s(100) + 2)},
        {"link left", link.x, options.x + Globals::MENU_INSIDE_LEFT_GAP},
        {"link bottom", link.bottom(), size.h - Globals::BOTTOM_GAP},
    };
    for (const auto& row : rows) EXPECT_NEAR(row.actual, row.expected, 1.0) << row.what << " at " << size.w;
    if (size.linkGap >= 0) { EXPECT_NEAR(size.h - link.bottom(), size.linkGap, 1.0); }

    // After an inner screen took the button it keeps the stored place on the main menu too.
    visit(lexiquill::WriterScreen::ID, 1200);
    visit(MainMenuScreen::ID, 1200);
    EXPECT_NEAR(btn.y(), Globals::menuBtnPos.y, 0.01);
    EXPECT_EQ(lexiquill::GraphicManager::Instance().currentEditArea, nullptr);
    EXPECT_TRUE(screenshot(shotPath("main-menu-" + std::to_string(size.w) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainMenuLayoutTest,
                         ::testing::Values(Size{750, 1334, 140}, Size{450, 800, -1}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

class MainMenuTest : public ScreensFixture {};

TEST_F(MainMenuTest, AnOptionLightsAtOnceChangesTheScreen300msLaterAndStaysLitOnReturn) {
    ASSERT_TRUE(bootAt(750, 1334));
    auto menu = screen<MainMenuScreen>(MainMenuScreen::ID);
    const auto& items = menu->menuOptions()->items();
    for (const auto& item : items) EXPECT_FALSE(item->isOn()) << platform::toUtf8(item->id());
    EXPECT_NEAR(Globals::menuBtn()->iconRotation(), -90, 0.01);

    tapCentre(*menu->menuOptions()->writer());
    EXPECT_TRUE(items[0]->isOn());
    EXPECT_FALSE(items[1]->isOn());
    EXPECT_FALSE(items[2]->isOn());
    EXPECT_EQ(items[0]->layer()->bitmapData(), items[0]->onLayer());
    advance(290);
    EXPECT_EQ(currentScreen(), MainMenuScreen::ID);
    advance(20);
    EXPECT_EQ(currentScreen(), lexiquill::WriterScreen::ID);
    advance(1300);  // the change is announced at about 700 ms, then the icon turns for 500 ms
    EXPECT_NEAR(Globals::menuBtn()->iconRotation(), 0, 0.01);

    // The menu button leads back; the Writer option stays lit; a tap there does nothing.
    tapCentre(*Globals::menuBtn());
    EXPECT_EQ(currentScreen(), MainMenuScreen::ID);
    advance(1300);
    EXPECT_NEAR(Globals::menuBtn()->iconRotation(), -90, 0.01);
    EXPECT_TRUE(items[0]->isOn());
    tapCentre(*Globals::menuBtn());
    advance(1200);
    EXPECT_EQ(currentScreen(), MainMenuScreen::ID);
    EXPECT_EQ(pimora::ScreenManager::Instance().history().size(), 3u);

    // Two taps in a row change the screen once: the second change finds its screen current.
    tapCentre(*menu->menuOptions()->writer());
    advance(100);
    tapCentre(*menu->menuOptions()->writer());
    advance(1500);
    EXPECT_EQ(currentScreen(), lexiquill::WriterScreen::ID);
    EXPECT_EQ(pimora::ScreenManager::Instance().history().size(), 4u);
}

TEST(SearchStylesTest, EachBoxStyleFillsEveryField) {
    struct Row {
        lexiquill::SearchConf conf;
        String assetName;
        uint32_t color, fontColor;
    };
    for (const Row& r : {Row{lexiquill::MenuSearchComponent::style(), u"searchIcon", 0x8CD2FF, 0x1E83C4},
                         Row{lexiquill::WriterSearchComponent::style(), u"searchIconEdit", 0xF0F0F0, 0x8E8E93}}) {
        SCOPED_TRACE(platform::toUtf8(r.assetName));
        EXPECT_EQ(r.conf.assetName, r.assetName);
        EXPECT_EQ(r.conf.color, r.color);
        EXPECT_EQ(r.conf.font, u"Scada");
        EXPECT_EQ(r.conf.fontSize, 26u);
        EXPECT_EQ(r.conf.fontColor, r.fontColor);
    }
}

TEST_F(MainMenuTest, TheSupportLinkOpensItsPageAndTheSearchBoxSearchesWhatWasTyped) {
    ASSERT_TRUE(bootAt(450, 800));
    std::vector<String> opened;
    platform::Browser::setOpener([&](const String& url) { opened.push_back(url); });
    auto menu = screen<MainMenuScreen>(MainMenuScreen::ID);
    tapCentre(*menu->techSupport());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Globals::supportURL);

    // The bar opens the field; Enter searches, empty text included, and the box is idle again.
    auto& box = *menu->search();
    EXPECT_EQ(box.conf().color, 0x8CD2FFu);
    tapCentre(box);
    ASSERT_TRUE(box.inputMode());
    EXPECT_EQ(stage().focus().get(), box.input()->textField().get());
    input().keyDown(13, 13);
    EXPECT_FALSE(box.inputMode());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[1].find(u"q=&"), String::npos) << platform::toUtf8(opened[1]);

    // Typed words, searched by a press on the icon; the text stays until the screen's reset.
    tapCentre(box);
    input().textInput(u"a b&c");
    tapCentre(*box.icon());
    EXPECT_FALSE(box.inputMode());
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[2].find(u"q=a%20b%26c"), String::npos) << platform::toUtf8(opened[2]);
    EXPECT_EQ(box.input()->text(), u"a b&c");

    // A tap elsewhere while typing: idle again, no search.
    tapCentre(box);
    input().tap(5, 790);
    EXPECT_FALSE(box.inputMode());
    EXPECT_EQ(opened.size(), 3u);
    visit(lexiquill::WriterScreen::ID, 1200);
    visit(MainMenuScreen::ID, 1200);
    EXPECT_EQ(box.input()->text(), u"");
    platform::Browser::setOpener(nullptr);
}

}  // namespace
}  // namespace appscreenstest
