// The word tabs' texts as composed from their descriptors, what each tells its row, and the
// scroller that shows them.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/panels/enrichment/DefinitionArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ExplanationArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/HowToUseArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SynonymsArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/ThesaurusArea.hpp"
#include "lexiquill/server/descriptors/ExplanationDesc.hpp"
#include "platform/display/Stage.hpp"
#include "tests/appenrich/EnrichmentFixture.hpp"

namespace appenrichtest {
namespace {

using platform::String;

// Opening tag of a heading in the expected texts. Sums below begin with a String because two bare
// character pointers cannot be added.
constexpr const char16_t* H = u"<font color=\"#0\">";
constexpr const char16_t* E = u"</font>\n";

// The shown flag is checked twice, against what updateData returns and against what the scroller
// holds.
struct Case {
    const char* name;
    const char* json;  // the explanation entry, or the reply's info
    bool shown;
    String html;
};

class TabContentsTest : public EnrichmentFixture {
protected:
    // Areas made in one test lie on top of each other at the stage's origin, which does no harm
    // because these tests never tap them.
    template <class Area>
    std::shared_ptr<Area> area() {
        auto a = platform::make<Area>(500, 400);
        stage().addChild(a);
        return a;
    }
    // A field without HTML reads as empty here, so the checks below do not tell null from an empty
    // text.
    static String html(const lexiquill::EnrichmentTextArea& a) { return a.text()->htmlText().value_or(u""); }
    // The text counts as shown when it is the scroller's single item; adding it twice on repeated
    // updates would fail this too.
    static bool showing(const lexiquill::EnrichmentTextArea& a) { return a.scroll()->numItems() == 1; }
};

// The explanation text decides whether anything is shown: when it is empty, the rule name,
// definition and example are dropped as well. Any other part that is null or absent just loses its
// heading and its line breaks.
TEST_F(TabContentsTest, ExplanationComposesItsHeadingsAndLineBreaks) {
    const std::vector<Case> cases = {
        {"all", R"({"Rule Name":"R","Explanation":"E","Definition":"D","Example":"X"})", true,
         String(H) + u"R" + E + u"E\n\n" + H + u"Definition" + E + u"D\n\n" + H + u"Example" + E + u"X\n\n"},
        {"only the text", R"({"Rule Name":null,"Explanation":"E","Definition":null,"Example":null})", true, u"E\n\n"},
        {"empty text", R"({"Rule Name":"R","Explanation":"","Definition":"D","Example":"X"})", false, u""},
        {"markup kept", R"({"Explanation":"<b>E</b>"})", true, u"<b>E</b>\n\n"},
    };
    // One area goes through all the cases, so text left over from an earlier case would show up in
    // the next one.
    auto a = area<lexiquill::ExplanationArea>();
    EXPECT_EQ(a->id(), u"ExplanationArea");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a->updateData(lexiquill::ExplanationDesc::fromObj(platform::parseJson(std::string_view(c.json)))),
                  c.shown);
        EXPECT_EQ(html(*a), c.html);
        EXPECT_EQ(showing(*a), c.shown);
    }
    // A null descriptor must also wipe the text that the last case left behind.
    EXPECT_FALSE(a->updateData(nullptr));
    EXPECT_EQ(html(*a), u"");
}

// Feeds the parts of one reply to the four word tabs and compares both the composed text and the
// returned flag, which need not agree: a tab may compose a heading and still report that it has
// nothing to show.
TEST_F(TabContentsTest, WordTabsComposeFromTheWordInfoReply) {
    const String prep = String(H) + u"*Prepositions" + E;
    struct WordCase {
        const char* name;
        const char* info;
        bool usage, thesaurus, synonyms;
        String usageHtml, thesaurusHtml, synonymsHtml;
    };
    // List entries are joined by a bare comma, so the samples "a b" and "c" read "a b,c", and
    // headings below the prepositions are indented by two spaces. An empty noun list still counts
    // as usage, whereas an empty prep object leaves its heading in the text but returns false.
    const std::vector<WordCase> cases = {
        {"everything", R"({"usage":{"prep":{"noun":["of","in"],"verb":["to"]},"samples":["a b","c"]},
           "thesaurus":["quick","fast"],"adj":["rapid","swift"],"adv":["quickly"]})",
         true, true, true,
         prep + u"  " + H + u"*Nouns" + E + u"of,in\n" + u"  " + H + u"*Verbs" + E + u"to\n" + u"  " + H +
             u"*Samples" + E + u"a b,c\n",
         String(H) + u"Thesaurus" + E + u"quick,fast\n", u"Adj: rapid,swift\nAdv: quickly\n"},
        {"empty lists count for prepositions and synonyms", R"({"usage":{"prep":{"noun":[]}},"thesaurus":[],"adj":[]})",
         true, false, true, prep + u"  " + H + u"*Nouns" + E + u"\n", u"", u"Adj: \n"},
        {"prepositions heading alone, adverbs alone", R"({"usage":{"prep":{}},"adv":["well"]})", false, false, true,
         prep, u"", u"Adv: well\n"},
        {"nothing", R"({"usage":{"samples":[]}})", false, false, false, u"", u"", u""},
    };
    // The areas outlive the cases; the last case expects empty texts and so proves that the
    // earlier ones were replaced.
    auto usage = area<lexiquill::HowToUseArea>();
    auto thesaurus = area<lexiquill::ThesaurusArea>();
    auto synonyms = area<lexiquill::SynonymsArea>();
    auto definition = area<lexiquill::DefinitionArea>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = wordInfo(c.info);
        EXPECT_EQ(usage->updateData(reply->usage), c.usage);
        EXPECT_EQ(html(*usage), c.usageHtml);
        // How To Use shows whatever it composed, also without anything to show.
        EXPECT_TRUE(showing(*usage));
        EXPECT_EQ(thesaurus->updateData(reply->thesaurus), c.thesaurus);
        EXPECT_EQ(html(*thesaurus), c.thesaurusHtml);
        EXPECT_EQ(showing(*thesaurus), c.thesaurus);
        // The adj and adv lists stand directly in the info object, and the synonyms tab reads them
        // through the reply's enrichment part.
        EXPECT_EQ(synonyms->updateData(reply->enrichment), c.synonyms);
        EXPECT_EQ(html(*synonyms), c.synonymsHtml);
        // None of the cases carries a definition, so this tab has to refuse every time.
        EXPECT_FALSE(definition->updateData(reply->definition));
    }
    // Only a null descriptor takes the usage text out of the scroller; a descriptor with nothing
    // in it left the text mounted above.
    EXPECT_FALSE(usage->updateData(nullptr));
    EXPECT_FALSE(showing(*usage));
}

TEST_F(TabContentsTest, TheThumbShowsOnlyForATextTallerThanTheView) {
    auto a = area<lexiquill::ThesaurusArea>();
    EXPECT_DOUBLE_EQ(a->width(), 500);
    EXPECT_DOUBLE_EQ(a->height(), 400);
    std::string many = "[";
    // Builds the array "word0" to "word399", with a comma before each entry but the first.
    for (int i = 0; i < 400; ++i) many += std::string(i ? "," : "") + "\"word" + std::to_string(i) + "\"";
    many += "]";
    ASSERT_TRUE(a->updateData(wordInfo(R"({"usage":{},"thesaurus":)" + many + "}")->thesaurus));
    // Confirms that the text really overflows; without that the thumb check would prove nothing.
    EXPECT_GT(a->text()->height(), a->scroll()->height());
    EXPECT_TRUE(a->scrollBar()->thumb()->visible());
    // The same area now gets a single word, so the thumb has to be hidden again and not just left
    // unshown from the start.
    ASSERT_TRUE(a->updateData(wordInfo(R"({"usage":{},"thesaurus":["one"]})")->thesaurus));
    EXPECT_LT(a->text()->height(), a->scroll()->height());
    EXPECT_FALSE(a->scrollBar()->thumb()->visible());
    EXPECT_DOUBLE_EQ(a->text()->y(), 0);
}

}  // namespace
}  // namespace appenrichtest
