// The Writer card's geometry, its focus rule and its guard against marks that are no longer
// open, on the running app.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/ShareBtn.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/core/Json.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appuitest {
namespace {

using lexiquill::EditArea;
using lexiquill::Globals;

class EditAreaTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
        card = platform::make<EditArea>(u"writerEditArea", 100);
    }
    static int32_t s(double n) { return pimora::ScalingFactors::getScaleNum(n); }
    std::shared_ptr<EditArea> card;
};

TEST_F(EditAreaTest, GeometryFollowsTheStageAndTheMenuButton) {
    using pimora::GuiModuleSettings;
    const double W = GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP;
    const auto& menu = *Globals::menuBtn();
    const double menuBottom = pimora::GeometricTools::getStageY(menu) + menu.height() / 2;
    const double H = GuiModuleSettings::STAGE_HEIGHT - menuBottom - 2 * s(20) - Globals::MENU_BTN_GAP - Globals::BANNER_HEIGHT;
    EXPECT_DOUBLE_EQ(card->cardWidth(), W);
    EXPECT_DOUBLE_EQ(card->totalHgt(), H);
    const double G = Globals::EDIT_AREA_INNER_X_GAP;
    const double row = card->correctionBtn()->openHeight();
    EXPECT_DOUBLE_EQ(card->bottomPanel()->y(), H - row - G);
    EXPECT_DOUBLE_EQ(card->closeBtn()->x(), G);
    EXPECT_DOUBLE_EQ(card->closeBtn()->y(), H - G - card->closeBtn()->height());
    // The copy button and the share place stand symmetrically about the middle.
    const double d = std::min<double>(s(190), (W - card->copyTextBtn()->width() - card->shareBtn()->width()) / 2);
    EXPECT_DOUBLE_EQ(card->copyTextBtn()->x() + card->copyTextBtn()->width(), W / 2 - d);
    EXPECT_DOUBLE_EQ(card->shareBtn()->x(), W / 2 + d);
    EXPECT_DOUBLE_EQ(card->correctionBtn()->x(), W / 2);
    // The field: G - 13 from the left, from the given top down to the row.
    EXPECT_DOUBLE_EQ(card->input()->x(), G - 13);
    EXPECT_DOUBLE_EQ(card->input()->y(), 100);
    EXPECT_DOUBLE_EQ(card->initTextFieldHeight(), H - 100 - row - G);
    EXPECT_DOUBLE_EQ(card->scrollHGT(), card->bottomPanel()->y() - 100);
    EXPECT_FALSE(card->scrollbar()->visible());
    EXPECT_TRUE(card->input()->textField()->isInput());
}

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
