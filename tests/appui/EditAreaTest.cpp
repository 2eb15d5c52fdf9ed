// The Writer card's geometry, its focus rule and its guard against marks that are no longer
// open, on the running app.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/buttons/ShareBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/core/Json.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::EditArea;

class EditAreaTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
        card = platform::make<EditArea>(u"writerEditArea", 100);
    }
    std::shared_ptr<EditArea> card;
};

// The card's layout at the design stage (scaling factor 1) and at 450 x 800 (factor 800 / 1334,
// so s(n) is n x 0.5997 cut to a whole number: s(20) = 11, s(40) = 23, s(190) = 113), worked out
// from the atlas pictures (menu button 56 high, logo 120, full check button 300 x 90, copy and
// share 50 wide, keyboard button 50 high; each cut to whole pixels once scaled) and the gaps:
//   W = stage width - LEFT_GAP;  menu bottom = TOP_GAP + logo / 2 - MENU_BTN_GAP + menu / 2
//   (the main menu raises the button); H = stage height - menu bottom - 2 s(20) - MENU_BTN_GAP
//   - BANNER_HEIGHT; row top = H - check height - G; keyboard top = H - G - its height;
//   d = min(s(190), (W - copy - share) / 2).
struct CardLayout {
    int w, h;
    double cardWidth, totalHgt, rowTop, keyboardX, keyboardTop, copyRight, shareLeft, checkX, fieldX, fieldHeight;
};

void PrintTo(const CardLayout& c, std::ostream* out) { *out << c.w << " x " << c.h; }

class EditAreaLayoutTest : public AppFixture, public ::testing::WithParamInterface<CardLayout> {};

TEST_P(EditAreaLayoutTest, GeometryFollowsTheStageAndTheMenuButton) {
    const CardLayout& c = GetParam();
    initGui(1.0, c.w, c.h, false);
    ASSERT_TRUE(boot());
    auto card = platform::make<EditArea>(u"writerEditArea", 100);
    const std::pair<const char*, std::pair<double, double>> rows[] = {
        {"card width", {card->cardWidth(), c.cardWidth}},
        {"card height", {card->totalHgt(), c.totalHgt}},
        {"row top", {card->bottomPanel()->y(), c.rowTop}},
        {"keyboard left", {card->closeBtn()->x(), c.keyboardX}},
        {"keyboard top", {card->closeBtn()->y(), c.keyboardTop}},
        {"copy right edge", {card->copyTextBtn()->x() + card->copyTextBtn()->width(), c.copyRight}},
        {"share left edge", {card->shareBtn()->x(), c.shareLeft}},
        {"check button centre", {card->correctionBtn()->x(), c.checkX}},
        {"field left", {card->input()->x(), c.fieldX}},
        {"field top", {card->input()->y(), 100}},
        {"field height", {card->initTextFieldHeight(), c.fieldHeight}},
        {"scroll length", {card->scrollHGT(), c.fieldHeight}},
    };
    for (const auto& [what, values] : rows) EXPECT_DOUBLE_EQ(values.first, values.second) << what;
    EXPECT_FALSE(card->scrollbar()->visible());
    EXPECT_TRUE(card->input()->textField()->isInput());
}

INSTANTIATE_TEST_SUITE_P(Stages, EditAreaLayoutTest,
                         ::testing::Values(
                             // 710 = 750 - 40; 128 = 50 + 60 - 10 + 28; 1056 = 1334 - 128 - 40 - 10 - 100;
                             // 926 = 1056 - 90 - 40; 966 = 1056 - 40 - 50; d = min(190, 305) = 190.
                             CardLayout{750, 1334, 710, 1056, 926, 40, 966, 355 - 190, 355 + 190, 355, 27, 826},
                             // 427 = 450 - 23; 76 = 29 + 35.5 - 5 + 16.5 (logo 71, menu 33 high);
                             // 638 = 800 - 76 - 22 - 5 - 59; 562 = 638 - 53 - 23; 586 = 638 - 23 - 29;
                             // d = min(113, 184.5) = 113 about 213.5; field 462 = 638 - 100 - 53 - 23.
                             CardLayout{450, 800, 427, 638, 562, 23, 586, 100.5, 326.5, 213.5, 10, 462}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST_F(EditAreaTest, TheFieldTakesTheFocusOnlyOnTheStage) {
    auto& field = card->input()->textField();
    card->onEdit();
    EXPECT_NE(stage().focus(), field);
    stage().addChild(card);
    card->onEdit();
    EXPECT_EQ(stage().focus(), field);
    EXPECT_TRUE(field->isInput());
}

TEST_F(EditAreaTest, AMarkThatIsNoLongerOpenChangesNothing) {
    stage().addChild(card);
    auto stale = lexiquill::CorrectionDesc::fromObj(platform::parseJson(
        u"{\"fromPos\":0,\"toPos\":4,\"word\":\"Thsi\",\"suggestions\":[{\"replace\":\"This\",\"type\":\"spelling\"}]}"));
    ASSERT_TRUE(stale);
    logLines.clear();
    card->showCorrections(stale);
    EXPECT_FALSE(card->showingCorrections());
    EXPECT_FALSE(card->currentCorrectionDesc);
    EXPECT_TRUE(card->correctionBtn()->visible());
}

TEST_F(EditAreaTest, TheEnrichmentActionNeedsTheScreenAndACheckResponse) {
    // No Enrichment screen registered: the action leads nowhere.
    card->openEnrichment();
    advance(1000);
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
}

class EditAreaWithEnrichmentTest : public AppFixture {};

TEST_F(EditAreaWithEnrichmentTest, TheEnrichmentActionGoesThereOnlyWithACheckResponse) {
    lexiquill::LexiquillMobile::Options options;
    options.screens.push_back(
        [] { return platform::make<lexiquill::LexiquillScreen>(u"EnrichmentScreen", platform::String(u"SWEEP_LEFT")); });
    ASSERT_TRUE(boot(std::move(options)));
    auto card = platform::make<EditArea>(u"writerEditArea", 100);
    auto& parser = lexiquill::TextParserManager::Instance();
    parser.response = nullptr;
    card->openEnrichment();
    advance(1000);
    EXPECT_EQ(currentScreen(), u"MainMenuScreen");
    EXPECT_TRUE(pimora::ScreenManager::Instance().getScreenByID(u"EnrichmentScreen")->initiated());
    parser.response = lexiquill::CheckTextResponse::fromObj(platform::parseJson(
        u"{\"corrections\":[],\"info\":{\"writingReview\":{}}}"));
    ASSERT_TRUE(parser.response);
    card->openEnrichment();
    advance(1000);
    EXPECT_EQ(currentScreen(), u"EnrichmentScreen");
}

}  // namespace
}  // namespace appuitest
