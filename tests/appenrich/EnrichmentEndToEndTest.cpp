// The Enrichment screen end to end on the headless stage, against the local text service over
// real HTTP: a text is checked on the Writer screen, the Enrichment button of the grammar mark's
// correction opens the Enrichment screen, and the word_info reply for the marked word fills the
// accordion's word rows. Screenshots go to the build directory.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/components/panels/enrichment/DefinitionItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/HowToUseItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/SynonymsItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapComponent.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MoveToBtn.hpp"
#include "lexiquill/screens/EnrichmentScreen.hpp"
#include "lexiquill/screens/WriterScreen.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appenrichtest {
namespace {

using platform::String;

class EnrichmentEndToEndTest : public appuitest::AppFixture {
protected:
    bool scriptedNetwork() const override { return false; }
};

TEST_F(EnrichmentEndToEndTest, AGrammarMarkOpensTheEnrichmentScreenWithTheWordInfoReply) {
    ASSERT_TRUE(boot());
    auto& screens = pimora::ScreenManager::Instance();
    screens.gotoScreen(u"WriterScreen");
    advance(1200);
    auto writer = std::dynamic_pointer_cast<lexiquill::WriterScreen>(screens.getScreenByID(u"WriterScreen"));
    ASSERT_TRUE(writer);
    auto card = writer->editArea();
    card->input()->forceFocusIn();
    input().textInput(u"We will recieve a apple in order to share it.");
    tapCentre(*card->correctionBtn());
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));

    auto& parser = lexiquill::TextParserManager::Instance();
    auto reply = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(parser.response);
    ASSERT_TRUE(reply);
    std::shared_ptr<lexiquill::CorrectionDesc> grammar;
    for (const auto& c : reply->corrections)
        if (c->type.value_or(u"") == u"grammar") grammar = c;
    ASSERT_TRUE(grammar);
    card->showCorrections(grammar);
    ASSERT_TRUE(card->enrichmentBtn()->enabled());
    tapCentre(*card->enrichmentBtn());
    advance(1200);
    ASSERT_EQ(currentScreen(), u"EnrichmentScreen");
    auto enrichment = std::dynamic_pointer_cast<lexiquill::EnrichmentScreen>(screens.getScreenByID(u"EnrichmentScreen"));
    ASSERT_TRUE(enrichment && enrichment->accordion());
    const auto& a = enrichment->accordion();
    EXPECT_EQ(a->enrichmentBtn()->picture()->colorTransform().color(), 0x07AF00u);
    // The reply arrives over HTTP; Definition locks with every reply.
    ASSERT_TRUE(runUntil([&] { return !a->definitionItem()->enable; }, 20000));
    advance(100);
    EXPECT_TRUE(a->thesaurusItem()->enable) << platform::toUtf8(grammar->word.value_or(u""));
    EXPECT_NE(a->thesaurusItem()->area()->text()->htmlText().value_or(u"").find(u"Thesaurus"), String::npos);
    EXPECT_TRUE(screenshot(appuitest::screenshotPath("enrichment-01-screen.png")));
    // Next opens the next unlocked row; a tap opens the review.
    tapCentre(*enrichment->nextBtn());
    EXPECT_TRUE(a->items()[a->currIndexOpen()]->enable);
    EXPECT_TRUE(a->items()[a->currIndexOpen()]->opened());
    tapAt(*a->writingReviewItem(), 50, a->writingReviewItem()->hgtClose() / 2);
    EXPECT_TRUE(a->writingReviewItem()->opened());
    EXPECT_TRUE(screenshot(appuitest::screenshotPath("enrichment-02-review.png")));
}

}  // namespace
}  // namespace appenrichtest
