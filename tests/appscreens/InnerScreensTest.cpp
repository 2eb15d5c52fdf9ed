// The inner screens and the language popup: their registration at start-up, their layout at the
// target and default sizes, the back key from each screen, the search box reset per screen, the
// Tutorials screen shown only once its list completes, and the language popup's rows, choice and
// closing.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/LangItem.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/gui/components/ChooseLang.hpp"
#include "lexiquill/gui/components/ChooseLangBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/gui/components/TranslatorEditArea.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/gui/components/menuOptions/WritingTutorialsOption.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapComponent.hpp"
#include "lexiquill/gui/components/search/WriterSearchComponent.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/LangPopup.hpp"
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "lexiquill/screens/MainMenuScreen.hpp"
#include "lexiquill/screens/TranslatorScreen.hpp"
#include "lexiquill/screens/TutorialsScreen.hpp"
#include "lexiquill/screens/WhitePanel.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "tests/appscreens/ScreensFixture.hpp"

namespace appscreenstest {
namespace {

using lexiquill::Globals;
using platform::String;

double s(double n) { return pimora::ScalingFactors::getScaleNum(n); }

struct Size {
    int w, h;
};

class InnerLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(InnerLayoutTest, CardsPanelsAndSearchBoxesSitUnderTheHeader) {
    const Size size = GetParam();
    ASSERT_TRUE(bootAt(size.w, size.h));
    visit(lexiquill::WriterScreen::ID, 1200);
    auto writer = screen<lexiquill::WriterScreen>(lexiquill::WriterScreen::ID);
    const double top = writer->headerBottom() + s(20) + Globals::MENU_BTN_GAP;
    const double panelW = size.w - Globals::LEFT_GAP;
    const double panelH = size.h - (Globals::menuBtnPos.y + Globals::menuBtn()->height() / 2) - 2 * s(20) -
                          Globals::MENU_BTN_GAP - Globals::BANNER_HEIGHT;
    const auto& card = *writer->editArea();
    const auto& search = *writer->search();

    visit(lexiquill::EnrichmentScreen::ID, 1200);
    auto enrichment = screen<lexiquill::EnrichmentScreen>(lexiquill::EnrichmentScreen::ID);
    const auto& panel = *enrichment->bg();
    const auto& next = *enrichment->nextBtn();
    const auto& prev = *enrichment->prevBtn();
    const double buttonsTop = panel.y() + panelH - next.height() - 0.15 * Globals::BOTTOM_GAP_OF_CORRECTION_PANEL;

    struct Row {
        const char* what;
        double actual, expected;
    };
    const Row rows[] = {
        {"card top", card.y(), top},
        {"card centred", card.x() + card.cardWidth() / 2, size.w / 2.0},
        {"card size", card.cardWidth() * 10000 + card.totalHgt(), panelW * 10000 + panelH},
        {"search inside the card", search.y(), top + s(20)},
        {"search centred", search.x() + search.wdt() / 2, size.w / 2.0},
        {"card text below the search box", card.inputTextY(), Globals::INPUT_TEXT_GAP_FROM_SEARCH + search.hgt()},
        {"panel top", panel.y(), top},
        {"panel width", panel.width(), panelW},
        {"panel height", panel.height(), panelH},
        {"enrichment search", enrichment->search()->y(), top + s(20)},
        {"accordion top at the search box's bottom", enrichment->accordion()->y(),
         enrichment->search()->y() + enrichment->search()->hgt()},
        {"Corrections left", prev.x(), panel.x() + Globals::EDIT_AREA_INNER_X_GAP},
        {"Next right", next.x() + next.width(), panel.x() + panelW - Globals::EDIT_AREA_INNER_X_GAP},
        {"Corrections top", prev.y(), buttonsTop},
        {"Next top", next.y(), buttonsTop},
    };
    for (const auto& row : rows) EXPECT_NEAR(row.actual, row.expected, 1.0) << row.what << " at " << size.w;
    // The card stays on the stage: its bottom lies above the banner's place.
    EXPECT_LE(card.y() + card.totalHgt() + writer->y(), size.h - Globals::BANNER_HEIGHT);
    EXPECT_TRUE(screenshot(shotPath("enrichment-" + std::to_string(size.w) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, InnerLayoutTest, ::testing::Values(Size{750, 1334}, Size{450, 800}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

class InnerScreensTest : public ScreensFixture {};

TEST_F(InnerScreensTest, TheInnerScreensAreMadeAfterTheMainMenusInitAndBeforeTheMessagePopups) {
    // A screen added by the options is made right after the language popup: what it finds
    // registered then, and what is initiated, tells the order of the start-up's registration.
    const auto registered = [](const String& id) {
        try {
            return pimora::ScreenManager::Instance().getScreenByID(id) != nullptr;
        } catch (const platform::Error&) {
            return false;
        }
    };
    std::vector<String> present, absent;
    bool menuInitiated = false;
    size_t innerInitiated = 0;
    lexiquill::LexiquillMobile::Options options;
    options.screens.push_back([&] {
        auto& sm = pimora::ScreenManager::Instance();
        for (const String id : {u"MainMenuScreen", u"TutorialsScreen", u"EnrichmentScreen", u"WriterScreen",
                                u"TranslatorScreen", u"LangPopup", u"NoErrorsPopup", u"CopyClipboardPopuop"})
            (registered(id) ? present : absent).push_back(id);
        menuInitiated = sm.getScreenByID(lexiquill::MainMenuScreen::ID)->initiated();
        for (const String id : {u"TutorialsScreen", u"EnrichmentScreen", u"WriterScreen", u"TranslatorScreen"})
            innerInitiated += sm.getScreenByID(id)->initiated() ? 1 : 0;
        return platform::make<lexiquill::LexiquillScreen>(u"ProbeScreen", String(u"SWEEP_LEFT"));
    });
    ASSERT_TRUE(bootAt(450, 800, std::move(options)));
    EXPECT_EQ(present, (std::vector<String>{u"MainMenuScreen", u"TutorialsScreen", u"EnrichmentScreen",
                                            u"WriterScreen", u"TranslatorScreen", u"LangPopup"}));
    EXPECT_EQ(absent, (std::vector<String>{u"NoErrorsPopup", u"CopyClipboardPopuop"}));
    EXPECT_TRUE(menuInitiated);
    EXPECT_EQ(innerInitiated, 0u);
    EXPECT_TRUE(registered(u"CopyClipboardPopuop"));
    EXPECT_EQ(currentScreen(), lexiquill::MainMenuScreen::ID);
}

TEST_F(InnerScreensTest, TheBackKeyFromEachScreen) {
    ASSERT_TRUE(bootAt(450, 800));
    struct Case {
        std::vector<String> road;  // screens visited from the main menu, in order
        String after;              // the screen the back key leads to
    };
    const Case cases[] = {
        {{lexiquill::WriterScreen::ID}, lexiquill::MainMenuScreen::ID},
        {{lexiquill::TranslatorScreen::ID}, lexiquill::MainMenuScreen::ID},
        {{lexiquill::WriterScreen::ID, lexiquill::EnrichmentScreen::ID}, lexiquill::WriterScreen::ID},
        {{lexiquill::TutorialsScreen::ID}, lexiquill::MainMenuScreen::ID},
    };
    for (const auto& c : cases) {
        for (const auto& id : c.road) visit(id, 1200);
        input().back();
        advance(1200);
        EXPECT_EQ(currentScreen(), c.after) << platform::toUtf8(c.road.back());
        if (currentScreen() != lexiquill::MainMenuScreen::ID) visit(lexiquill::MainMenuScreen::ID, 1200);
        pimora::ScreenManager::Instance().clearHistory();
        visit(lexiquill::MainMenuScreen::ID, 1200);
    }
    EXPECT_TRUE(exits.empty());
    // The Writer's back function goes when the screen is left.
    visit(lexiquill::WriterScreen::ID, 1200);
    EXPECT_TRUE(lexiquill::BackManager::Instance().currBackFunction);
    visit(lexiquill::TutorialsScreen::ID, 1200);
    EXPECT_FALSE(lexiquill::BackManager::Instance().currBackFunction);
}

TEST_F(InnerScreensTest, SearchTextStaysOnTheWriterScreenOnlyAndEachScreenHasItsOwnBox) {
    ASSERT_TRUE(bootAt(450, 800));
    const String ids[] = {lexiquill::WriterScreen::ID, lexiquill::TranslatorScreen::ID,
                          lexiquill::EnrichmentScreen::ID};
    std::vector<std::shared_ptr<lexiquill::WriterSearchComponent>> boxes;
    for (const auto& id : ids) {
        visit(id, 1200);
        auto editable = screen<lexiquill::LexiquillEditable>(id);
        std::shared_ptr<lexiquill::WriterSearchComponent> box;
        for (int i = 0; i < editable->numChildren(); ++i)
            if (auto b = std::dynamic_pointer_cast<lexiquill::WriterSearchComponent>(editable->getChildAt(i))) box = b;
        ASSERT_TRUE(box) << platform::toUtf8(id);
        EXPECT_EQ(box->conf().color, 0xF0F0F0u);
        box->input()->setText(u"kept?");
        boxes.push_back(box);
    }
    for (const auto& id : ids) visit(id, 1200);
    EXPECT_EQ(boxes[0]->input()->text(), u"kept?");
    EXPECT_EQ(boxes[1]->input()->text(), u"");
    EXPECT_EQ(boxes[2]->input()->text(), u"");
}

TEST_F(InnerScreensTest, TheTutorialsScreenShowsOnlyOnceItsListHasCompleted) {
    ASSERT_TRUE(bootAt(450, 800));
    auto menu = screen<lexiquill::MainMenuScreen>(lexiquill::MainMenuScreen::ID);
    auto tutorials = screen<lexiquill::TutorialsScreen>(lexiquill::TutorialsScreen::ID);
    auto& sm = pimora::ScreenManager::Instance();
    tapCentre(*menu->menuOptions()->tutorial());
    EXPECT_FALSE(tutorials->completeLoading);
    EXPECT_EQ(sm.loadingElement()->parent(), sm.loadingLayer().get());
    EXPECT_EQ(currentScreen(), lexiquill::MainMenuScreen::ID);
    // A second tap during the build starts none.
    tapCentre(*menu->menuOptions()->tutorial());
    // The list builds one subject per 100 ms, then completes.
    const size_t subjects = Globals::tutorial.keys().size();
    advance(100.0 * subjects);
    EXPECT_FALSE(tutorials->completeLoading);
    advance(100);
    EXPECT_TRUE(tutorials->completeLoading);
    EXPECT_EQ(currentScreen(), lexiquill::TutorialsScreen::ID);
    advance(1200);
    EXPECT_EQ(sm.loadingElement()->parent(), nullptr);
    EXPECT_EQ(sm.history().size(), 2u);  // the main menu, then Tutorials once
    EXPECT_NEAR(tutorials->search()->y(), tutorials->bg()->y() + s(20), 0.5);
    EXPECT_EQ(tutorials->listHeight(),
              lexiquill::WhitePanel::height() - tutorials->search()->hgt() - s(20) -
                  Globals::BOTTOM_GAP_OF_CORRECTION_PANEL);

    // Later taps go there at once.
    visit(lexiquill::MainMenuScreen::ID, 1200);
    tapCentre(*menu->menuOptions()->tutorial());
    EXPECT_EQ(currentScreen(), lexiquill::TutorialsScreen::ID);
}

TEST_F(InnerScreensTest, TheLanguagePopupListsRowsHandsTheChoiceOnAndClosesOutsideTheList) {
    ASSERT_TRUE(bootAt(450, 800));
    auto popup = screen<lexiquill::LangPopup>(lexiquill::LangPopup::ID);
    const auto& rows = popup->langs();
    ASSERT_EQ(rows.size(), 71u);
    const String first[] = {u"English", u"French", u"Italian", u"German"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->lang(), first[i]);
    EXPECT_EQ(rows[0]->id(), u"LangItemBtn_English");
    EXPECT_NEAR(popup->scroll()->height(), 800 * 0.8, 0.5);
    EXPECT_NEAR(rows[0]->height(), std::trunc(800 * 0.8 / 10), 0.5);

    // Opened as the Translator opens it, by a language button: the card's native source pane,
    // drawn above the whole tree, leaves the stage first, or it would take the presses meant for
    // the rows beneath it.
    visit(lexiquill::TranslatorScreen::ID, 1200);
    auto translator = screen<lexiquill::TranslatorScreen>(lexiquill::TranslatorScreen::ID);
    const auto& chooser = *translator->card()->chooseLang();
    const auto pane = translator->card()->fromTranslate();
    ASSERT_EQ(std::static_pointer_cast<lexiquill::SourcePane>(pane), Globals::fromTranslate());
    ASSERT_TRUE(pane);
    const auto open = [&](const lexiquill::ChooseLangBtn& button) {
        tapCentre(button);
        advance(600);
        ASSERT_EQ(currentScreen(), lexiquill::LangPopup::ID);
        EXPECT_FALSE(pane->input()->stage());
    };
    open(*chooser.lang1Btn());
    EXPECT_TRUE(screenshot(shotPath("lang-popup.png")));

    // Inside the list between two rows: no choice, and the popup stays.
    const auto above = stageRect(*rows[0]), below = stageRect(*rows[1]);
    ASSERT_GT(below.y - (above.y + above.height), 1.0);
    input().tap(above.x + above.width / 2, (above.y + above.height + below.y) / 2);
    advance(100);
    EXPECT_EQ(currentScreen(), lexiquill::LangPopup::ID);
    EXPECT_EQ(chooser.from(), u"Spanish");

    // A row: the button's language, then closed and the pane back.
    tapCentre(*rows[1]);
    EXPECT_EQ(chooser.from(), u"French");
    EXPECT_EQ(currentScreen(), lexiquill::TranslatorScreen::ID);
    EXPECT_FALSE(popup->parent());
    EXPECT_TRUE(pane->input()->stage());

    // A tap on the dimmed area closes without a choice.
    open(*chooser.lang2Btn());
    const auto area = stageRect(*popup->scroll());
    input().tap(area.x / 2, area.y / 2);
    EXPECT_EQ(currentScreen(), lexiquill::TranslatorScreen::ID);
    EXPECT_EQ(chooser.to(), u"English");
    EXPECT_TRUE(pane->input()->stage());

    // The callback stays until the next submit: opened with none given, the popup still answers
    // the button that opened it last; the next button's submit takes its place.
    pane->hide();
    visit(lexiquill::LangPopup::ID, 600);
    tapCentre(*rows[3]);
    EXPECT_EQ(chooser.to(), u"German");
    open(*chooser.lang1Btn());
    tapCentre(*rows[2]);
    EXPECT_EQ(chooser.from(), u"Italian");
    EXPECT_EQ(chooser.to(), u"German");

    // A drag through the list picks nothing and keeps the popup; the back key closes it and
    // leaves the Translator's back function.
    open(*chooser.lang1Btn());
    const auto r = stageRect(*rows[4]);
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    input().pointerMove(x, y);
    input().pointerDown(x, y);
    for (int i = 1; i <= 6; ++i) {
        input().pointerMove(x, y - 20 * i);
        advance(16);
    }
    input().pointerUp(x, y - 120);
    advance(500);
    EXPECT_EQ(currentScreen(), lexiquill::LangPopup::ID);
    EXPECT_EQ(chooser.from(), u"Italian");
    input().back();
    EXPECT_EQ(currentScreen(), lexiquill::TranslatorScreen::ID);
    input().back();
    advance(1200);
    EXPECT_EQ(currentScreen(), lexiquill::MainMenuScreen::ID);
}

}  // namespace
}  // namespace appscreenstest
