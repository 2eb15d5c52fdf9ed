// The Translator card end to end on the headless stage: Spanish typed into the source pane is
// translated by the local services over real HTTP (Apertium's Spanish-English pair), shown in
// the output pane, and both the translation and a language choice reach the analytics service.
// A screenshot goes to the build directory.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/components/ChooseLang.hpp"
#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/gui/components/ToTranslator.hpp"
#include "lexiquill/gui/components/TranslatorEditArea.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "services/LocalServices.hpp"
#include "tests/appui/AppFixture.hpp"
#include "tests/peers/AnalyticsPeer.hpp"

namespace appuitest {
namespace {

using lexiquill::Globals;
using lexiquill::TranslatorEditArea;

class TranslatorEndToEndTest : public AppFixture {
protected:
    bool scriptedNetwork() const override { return false; }
    void SetUp() override {
        AppFixture::SetUp();
        translator = std::make_unique<testsupport::ScopedEnv>(
            "LEXIQUILL_TRANSLATOR_URL", localServices().url(services::LocalServices::kTranslatorPath).c_str());
    }
    // The analytics records go to the analytics peer, which keeps them.
    void configure() override {
        AppFixture::configure();
        pimora::Vexlo::setServiceUrl(platform::fromUtf8(analytics.baseUrl()));
    }
    void TearDown() override {
        AppFixture::TearDown();
        translator.reset();
    }
    // Data of the analytics service's custom records that hold the text.
    size_t customRecordsWith(const std::string& text) const {
        size_t n = 0;
        for (const auto& r : analytics.received("Custom"))
            if (r.data.find(text) != std::string::npos) ++n;
        return n;
    }

    peers::AnalyticsPeer analytics;
    std::unique_ptr<testsupport::ScopedEnv> translator;
};

TEST_F(TranslatorEndToEndTest, SpanishToEnglishThroughTheLocalServices) {
    ASSERT_TRUE(boot());
    auto card = platform::make<TranslatorEditArea>(u"translatorEditArea", Globals::INPUT_TEXT_GAP_FROM_SEARCH + 60);
    card->setX(std::round((stage().stageWidth() - card->cardWidth()) / 2));
    card->setY(120);
    stage().addChild(card);
    lexiquill::GraphicManager::Instance().currentEditArea = card;
    card->reset();
    advance(150);
    auto pane = card->fromTranslate();
    ASSERT_TRUE(pane);
    pane->input()->setText(u"El gato come pescado en la casa.");

    card->correctionBtn()->simulateClick();
    ASSERT_TRUE(runUntil([&] { return !card->requestInFlight(); }, 30000));
    advance(100);
    const platform::String shown = card->text();
    EXPECT_NE(shown.find(u"cat"), platform::String::npos) << platform::toUtf8(shown);
    EXPECT_NE(shown.find(u"fish"), platform::String::npos) << platform::toUtf8(shown);
    EXPECT_EQ(pane->input()->stage(), stagePtr());
    EXPECT_TRUE(screenshot(screenshotPath("apppanels-translator.png")));

    // A language picked reports "LangChange"; the translation reported "Translate".
    card->chooseLang()->onChooseTo(u"Catalan");
    EXPECT_TRUE(runUntil([&] { return customRecordsWith("LangChange") > 0; }, 60000));
    EXPECT_EQ(customRecordsWith("Translate"), 1u);
    EXPECT_EQ(customRecordsWith("Spanish,English"), 1u);
    EXPECT_EQ(customRecordsWith("Catalan"), 1u);
}

}  // namespace
}  // namespace appuitest
