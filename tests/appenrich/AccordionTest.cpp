// The Enrichment accordion: its rows and geometry, which taps open what, the Next order over
// locked rows, update's explanation, badge and request, and the replies' locks in arrival order.
#include <gtest/gtest.h>

#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/DefinitionItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ExplanationArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ExplanationItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/HowToUseItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/SynonymsItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/InfoDesc.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/appenrich/EnrichmentFixture.hpp"

namespace appenrichtest {
namespace {

using lexiquill::SwapComponent;
using platform::String;

// Builds on EnrichmentFixture and adds a one-line picture of the six rows, so a test can compare
// the whole accordion in a single check. The two replies are the extremes: one with data for three
// of the word rows, one with an empty usage that gives them nothing.
class AccordionTest : public EnrichmentFixture {
protected:
    // Which rows are open and which are enabled, one letter each: O open, c closed, L locked.
    static std::string states(const SwapComponent& a) {
        // Open is tested first, so a row that is open shows O whatever its enable flag says.
        // "cLLLLc" thus means six rows, none open, the middle four locked.
        std::string s;
        for (const auto& item : a.items()) s += item->opened() ? 'O' : (item->enable ? 'c' : 'L');
        return s;
    }
    static constexpr const char* kFullReply =
        R"({"usage":{"prep":{"noun":["of"]}},"thesaurus":["quick","fast"],"adj":["rapid"]})";
    static constexpr const char* kEmptyReply = R"({"usage":{}})";
};

TEST_F(AccordionTest, SixRowsStackUnderTheHeaderAndOneOpenRowFillsTheRest) {
    auto a = accordion(600, 900);
    std::vector<String> ids;
    for (const auto& item : a->items()) ids.push_back(item->id());
    EXPECT_EQ(ids, (std::vector<String>{u"explanationItem", u"howToUseItem", u"thesaurusItem", u"synonymsItem",
                                        u"definitionItem", u"writingReviewItem"}));
    EXPECT_EQ(states(*a), "Occccc");
    EXPECT_EQ(a->currIndexOpen(), 0u);
    // The header is the button's height plus a gap above and below it; the rows start right under
    // it and share what is left of the 900.
    const double headerH = a->enrichmentBtn()->height() + 2 * SwapComponent::GAP();
    EXPECT_DOUBLE_EQ(a->line()->y(), headerH);
    const double rest = 900 - headerH;
    double y = headerH;
    for (const auto& item : a->items()) {
        EXPECT_DOUBLE_EQ(item->y(), y) << platform::toUtf8(item->id());
        y += item->height();
    }
    // Each row's line is one pixel under its band.
    EXPECT_NEAR(y, headerH + rest + 6, 1e-6);
}

TEST_F(AccordionTest, ATapOnAClosedRowOpensItAloneAndLockedOrOpenRowsIgnoreTaps) {
    auto a = accordion();
    const auto& thesaurus = a->thesaurusItem();
    // Half the closed height falls inside the title band, the part a closed row shows.
    tapAt(*thesaurus, 100, thesaurus->hgtClose() / 2);
    EXPECT_EQ(states(*a), "ccOccc");
    EXPECT_EQ(a->currIndexOpen(), 2u);
    // The open row's content lies between its title and the next row's title.
    EXPECT_DOUBLE_EQ(a->synonymsItem()->y(), thesaurus->y() + thesaurus->hgtOpen() + 1);
    // A tap in the middle of the open row does not close it, so a tap alone cannot leave the
    // accordion with nothing open.
    tapAt(*thesaurus, 100, thesaurus->hgtOpen() / 2);
    EXPECT_EQ(states(*a), "ccOccc");
    // The reply locks the four word rows, and the open Thesaurus is closed along with them. No
    // other row opens in its place.
    a->onWordInfo(*wordInfo(kEmptyReply));
    EXPECT_EQ(states(*a), "cLLLLc");
    const auto& synonyms = a->synonymsItem();
    tapAt(*synonyms, 100, synonyms->hgtClose() / 2);
    EXPECT_EQ(states(*a), "cLLLLc");
    // The index still names the Thesaurus although no row is open now. It records the last row
    // opened, so check opened() before relying on it.
    EXPECT_EQ(a->currIndexOpen(), 2u);
}

TEST_F(AccordionTest, NextSkipsLockedRowsAndWrapsRound) {
    auto a = accordion();
    // The full reply has usage, thesaurus and adj but no definition, so of the word rows only the
    // fifth is locked. The open Explanation row is left as it was.
    a->onWordInfo(*wordInfo(kFullReply));
    EXPECT_EQ(states(*a), "OcccLc");
    struct Step {
        const char* after;
        size_t index;
    };
    // Definition is locked after every reply: Next from Synonyms goes to Writing Review.
    for (const Step& step :
         {Step{"cOccLc", 1}, Step{"ccOcLc", 2}, Step{"cccOLc", 3}, Step{"ccccLO", 5}, Step{"OcccLc", 0}}) {
        // From index 3 the next row would be 4, which is locked, so 5 opens; from 5 the search
        // wraps round to 0.
        a->openNext();
        EXPECT_EQ(states(*a), step.after);
        EXPECT_EQ(a->currIndexOpen(), step.index);
    }
    // With the four word rows locked, Next from Explanation opens Writing Review.
    a->onWordInfo(*wordInfo(kEmptyReply));
    a->openNext();
    EXPECT_EQ(states(*a), "cLLLLO");
    a->openNext();
    EXPECT_EQ(states(*a), "OLLLLc");
}

TEST_F(AccordionTest, UpdateFillsTheExplanationTintsTheBadgeAndAsksForTheWord) {
    auto& parser = lexiquill::TextParserManager::Instance();
    // The table is looked up by the suggestion's explanationCode, so it has to be filled before
    // update is called.
    parser.explanations = platform::parseJson(std::string_view(
        R"({"AGR":{"Rule Name":"Agreement","Explanation":"Verbs agree.","Definition":null,"Example":null}})"));
    auto a = accordion();
    // Drops requests recorded so far, so that the counts below are those of this test's updates
    // alone.
    platform::ScriptedTransport::instance().clearRequests();
    const auto params = a->update(
        correction(R"({"word":"go","fromPos":0,"toPos":2,"suggestions":[{"type":"grammar","replace":"goes","explanationCode":"AGR"}]})"),
        nullptr);
    EXPECT_EQ(params.btnColor, 0x07AF00u);
    EXPECT_EQ(a->enrichmentBtn()->picture()->colorTransform().color(), 0x07AF00u);
    // The null Definition and Example add nothing to the text; only the rule name and its
    // explanation appear.
    EXPECT_EQ(a->explanationItem()->area()->text()->htmlText().value_or(u""),
              u"<font color=\"#0\">Agreement</font>\nVerbs agree.\n\n");
    EXPECT_EQ(states(*a), "Occccc");
    EXPECT_EQ(requestsFor("word_info"), 1u);

    // A code the table does not hold leaves the Explanation as it was; no code opens How To Use.
    a->update(correction(R"({"word":"go","suggestions":[{"type":"style","replace":"x","explanationCode":"NONE"}]})"), nullptr);
    EXPECT_EQ(a->explanationItem()->area()->text()->htmlText().value_or(u""),
              u"<font color=\"#0\">Agreement</font>\nVerbs agree.\n\n");
    EXPECT_EQ(states(*a), "Occccc");
    a->update(correction(R"({"word":"go","suggestions":[{"type":"other","replace":"x"}]})"), nullptr);
    // Without a code there is nothing to explain, so the second row opens instead. The type
    // "other" also has no tint of its own and the badge goes to 0.
    EXPECT_EQ(states(*a), "cOcccc");
    EXPECT_EQ(a->currIndexOpen(), 1u);
    EXPECT_EQ(a->enrichmentBtn()->picture()->colorTransform().color(), 0u);
    // Three updates, three requests: the word is "go" each time, and it is asked for again even
    // so.
    EXPECT_EQ(requestsFor("word_info"), 3u);
}

TEST_F(AccordionTest, RepliesApplyInArrivalOrderAndTheLastDecidesTheWordRows) {
    // The first request's reply comes late; the second's comes first.
    platform::ScriptedTransport::instance().scriptPrefix(
        "http://text.test/", [](const platform::TransportRequest& r) {
            // Only word_info requests get an answer here. The word in the body picks the delay:
            // 500 for slowword, 100 for any other, which turns the order of the replies round.
            if (r.body.find("word_info") == std::string::npos) return platform::ScriptedReply::fail();
            if (r.body.find("slowword") != std::string::npos)
                return platform::ScriptedReply::text(R"({"info":{"usage":{}}})", 200, 500);
            return platform::ScriptedReply::text(
                std::string("{\"info\":") + kFullReply + "}", 200, 100);
        });
    auto a = accordion();
    a->update(correction(R"({"word":"slowword","suggestions":[{"type":"grammar","replace":"x"}]})"), nullptr);
    a->update(correction(R"({"word":"fastword","suggestions":[{"type":"grammar","replace":"x"}]})"), nullptr);
    // At 200 only the reply for fastword is in. Neither correction has an explanation code, so How
    // To Use is the open row, and the full reply leaves it open.
    advance(200);
    EXPECT_EQ(states(*a), "cOccLc");
    // The reply's list is shown joined by commas without spaces.
    EXPECT_NE(a->thesaurusItem()->area()->text()->htmlText().value_or(u"").find(u"quick,fast"), String::npos);
    advance(500);
    // By now the reply for slowword is in as well. It belongs to the older request but is applied
    // all the same: its empty usage locks the word rows and closes the open one. Replies are not
    // matched against the word asked for last.
    EXPECT_EQ(states(*a), "cLLLLc");
}

TEST_F(AccordionTest, TheReviewRowTakesTheTotalOnlyFromScores) {
    auto a = accordion();
    const auto& total = a->writingReviewItem()->totalBar();
    // The label the bar starts with, before any scores have arrived.
    EXPECT_EQ(total->barStatus()->text(), u"Avarage");
    auto info = lexiquill::InfoDesc::fromObj(platform::parseJson(std::string_view(
        R"({"writingReview":{"scores":{"total":{"score":"7.9"}},"counts":{"sentences":2}}})")));
    a->update(correction(R"({"word":"go","suggestions":[]})"), info);
    EXPECT_EQ(total->barStatus()->text(), u"Good");
    // The score "7.9" comes as text and loses its fraction: 7 out of 10 fills 0.7 of the bar, not
    // 0.79.
    EXPECT_DOUBLE_EQ(total->bar()->fraction(), 0.7);
    info = lexiquill::InfoDesc::fromObj(
        platform::parseJson(std::string_view(R"({"writingReview":{"counts":{"sentences":2}}})")));
    a->update(correction(R"({"word":"go","suggestions":[]})"), info);
    // This review has counts but no scores, so the total from the previous update stays on the bar
    // instead of being cleared.
    EXPECT_EQ(total->barStatus()->text(), u"Good");
}

}  // namespace
}  // namespace appenrichtest
