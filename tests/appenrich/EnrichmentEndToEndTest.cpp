// The Enrichment accordion end to end on the headless stage, against the local text service over
// real HTTP: a text is checked in a Writer card, the accordion is opened for the grammar mark's
// correction with the review of that check, and the word_info reply for the marked word fills
// the word rows. Screenshots go to the build directory.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/components/panels/enrichment/DefinitionItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/HowToUseItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/SynonymsItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "services/LocalServices.hpp"
#include "tests/appenrich/EnrichmentFixture.hpp"

namespace appenrichtest {
namespace {

using platform::String;

class EnrichmentEndToEndTest : public EnrichmentFixture {
protected:
    bool scriptedNetwork() const override { return false; }
    void SetUp() override {
        AppFixture::SetUp();
        services = std::make_unique<services::LocalServices>();
        services->start(0);
        env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_TEXT_SERVICE_URL", services->url("/json").c_str()));
        env.push_back(std::make_unique<testsupport::ScopedEnv>("LEXIQUILL_PROBE_URL", services->url("/ok").c_str()));
        pimora::Vexlo::setServiceUrl(platform::fromUtf8(services->url("/analytics/")));
        pimora::AdsProviderManager::setServiceUrl(platform::fromUtf8(services->url("/ads/")));
    }
    void TearDown() override {
        AppFixture::TearDown();
        env.clear();
        services->stop();
    }
    std::unique_ptr<services::LocalServices> services;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env;
};

TEST_F(EnrichmentEndToEndTest, AGrammarMarkOpensTheAccordionWithTheWordInfoReply) {
    ASSERT_TRUE(boot());
    auto card = platform::make<lexiquill::EditArea>(u"writerEditArea", 100);
    stage().addChild(card);
    lexiquill::GraphicManager::Instance().currentEditArea = card;
    card->reset();
    card->input()->forceFocusIn();
    input().textInput(u"We will recieve a apple in order to share it.");
    const auto b = card->correctionBtn()->getBounds(card->correctionBtn().get());
    const auto p = card->correctionBtn()->localToGlobal(platform::Point(b.x + b.width / 2, b.y + b.height / 2));
    input().tap(p.x, p.y);
    ASSERT_TRUE(runUntil([&] { return card->showingCorrections(); }, 20000));

    auto& parser = lexiquill::TextParserManager::Instance();
    auto reply = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(parser.response);
    ASSERT_TRUE(reply);
    std::shared_ptr<lexiquill::CorrectionDesc> grammar;
    for (const auto& c : reply->corrections)
        if (c->type.value_or(u"") == u"grammar") grammar = c;
    ASSERT_TRUE(grammar);

    stage().removeChild(card);
    auto a = platform::make<lexiquill::SwapComponent>(pimora::GuiModuleSettings::STAGE_WIDTH * 0.9,
                                                      pimora::GuiModuleSettings::STAGE_HEIGHT * 0.8);
    a->setX(pimora::GuiModuleSettings::STAGE_WIDTH * 0.05);
    a->setY(pimora::GuiModuleSettings::STAGE_HEIGHT * 0.1);
    stage().addChild(a);
    const auto params = a->update(grammar, reply->info);
    EXPECT_EQ(params.btnColor, 0x07AF00u);
    // The reply arrives over HTTP; Definition locks with every reply.
    ASSERT_TRUE(runUntil([&] { return !a->definitionItem()->enable; }, 20000));
    advance(100);
    EXPECT_TRUE(a->thesaurusItem()->enable) << platform::toUtf8(grammar->word.value_or(u""));
    EXPECT_NE(a->thesaurusItem()->area()->text()->htmlText().value_or(u"").find(u"Thesaurus"), String::npos);
    EXPECT_NE(a->writingReviewItem()->totalBar()->barStatus()->text(), u"");
    a->openNext();
    EXPECT_TRUE(a->items()[a->currIndexOpen()]->enable);
    EXPECT_TRUE(screenshot(appuitest::screenshotPath("enrichment-01-accordion.png")));
    // Thesaurus open, then the review.
    tap(*a->thesaurusItem(), 50, a->thesaurusItem()->hgtClose() / 2);
    EXPECT_TRUE(a->thesaurusItem()->opened());
    EXPECT_TRUE(screenshot(appuitest::screenshotPath("enrichment-02-thesaurus.png")));
    tap(*a->writingReviewItem(), 50, a->writingReviewItem()->hgtClose() / 2);
    EXPECT_TRUE(a->writingReviewItem()->opened());
    EXPECT_TRUE(screenshot(appuitest::screenshotPath("enrichment-03-review.png")));
}

}  // namespace
}  // namespace appenrichtest
