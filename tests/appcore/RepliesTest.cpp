/*
 * Feeds JSON text to the request classes' parse methods and checks the typed replies that come
 * back. The check and wordInfo helpers do the parsing and the downcast, so the tests deal only
 * with a finished response or with the platform::Error thrown on the way. Between them the tests
 * fix three things: which keys a reply must hold, how a value of an unexpected kind is converted,
 * and what an absent key turns into. Corrections also take numbered ids from a counter shared by
 * all checks, which one test follows over several replies.
 */
#include <gtest/gtest.h>

#include "lexiquill/server/descriptors/ExplanationDesc.hpp"
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/requests/WordInfoRequest.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"
#include "tests/appcore/AppcoreFixture.hpp"

namespace appcoretest {
namespace {

using lexiquill::CheckTextResponse;
using lexiquill::CorrectionDesc;
using platform::String;

// The request is built with an empty text because only its parse is under test. The cast gives
// null if parse returned another response type, so callers assert on the pointer before using it.
std::shared_ptr<CheckTextResponse> check(const std::string& json) {
    auto r = lexiquill::CheckTextRequest(u"").parse(platform::fromUtf8(json));
    return std::dynamic_pointer_cast<CheckTextResponse>(r);
}
std::shared_ptr<lexiquill::WordInfoResponse> wordInfo(const std::string& json) {
    return std::dynamic_pointer_cast<lexiquill::WordInfoResponse>(
        lexiquill::WordInfoRequest(String(u"w")).parse(platform::fromUtf8(json)));
}

// Mixes well-formed values with convertible and unusable ones, so one reply covers each
// conversion: numbers as text, fractions, a number where a word belongs, nulls and a boolean. The
// second correction leaves out indexes and has an empty suggestion list, to show which defaults
// apply.
const char kGood[] = R"({
  "corrections": [
    {"indexes": [1, 2], "fromPos": 4, "toPos": 9, "word": "teh",
     "suggestions": [{"replace": "the", "alert": null, "type": "spelling", "explanationCode": "SP1", "score": 7},
                     {"replace": "tea", "type": "grammar"}]},
    {"fromPos": "12", "toPos": 15.9, "word": 42, "suggestions": []}
  ],
  "info": {"writingReview": {
    "scores": {"total": {"score": 6.5, "tip": 3}, "length": {"score": 4}, "passive": null},
    "counts": {"sentences": 12.7, "words": "120", "characters": "many", "grammar": null, "spelling": 2, "style": true}}},
  "debug": {"took": 3}
})";

class RepliesTest : public AppcoreFixture {};

TEST_F(RepliesTest, AGoodCheckReplyEachKindOfField) {
    auto r = check(kGood);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->corrections.size(), 2u);
    const CorrectionDesc& a = *r->corrections[0];
    // indexes stays a raw JSON value rather than a typed list, hence the comparison by content
    // with a freshly parsed [1,2].
    EXPECT_TRUE(a.indexes.sameData(platform::parseJson(std::string_view("[1,2]"))));
    EXPECT_EQ(a.fromPos, 4);
    EXPECT_EQ(a.toPos, 9);
    EXPECT_EQ(a.word, u"teh");
    ASSERT_EQ(a.suggestions.size(), 2u);
    EXPECT_EQ(a.type, u"spelling");  // the first suggestion's
    EXPECT_EQ(a.suggestions[0]->replace, u"the");
    EXPECT_EQ(a.suggestions[0]->alert, std::nullopt);
    EXPECT_EQ(a.suggestions[0]->explanationCode, u"SP1");
    EXPECT_EQ(a.suggestions[0]->score, u"7");  // a number, kept as text
    EXPECT_EQ(a.suggestions[1]->explanationCode, std::nullopt);
    const CorrectionDesc& b = *r->corrections[1];
    EXPECT_EQ(b.fromPos, 12);  // numeric text
    EXPECT_EQ(b.toPos, 15);    // the fraction goes
    EXPECT_EQ(b.word, u"42");
    EXPECT_TRUE(b.suggestions.empty());
    // The type comes from the first suggestion, so a correction with no suggestions has none.
    EXPECT_EQ(b.type, std::nullopt);
    EXPECT_TRUE(b.indexes.isUndefined());

    const auto& review = *r->info->writingReview;
    ASSERT_NE(review.scores, nullptr);
    EXPECT_EQ(review.scores->total->score, u"6.5");
    EXPECT_EQ(review.scores->total->tip, u"3");
    // Unlike total, which becomes a typed object, length and its neighbours stay raw values. That
    // keeps null and absent apart: passive was sent as null, while structure was not sent and
    // reads as undefined.
    EXPECT_EQ(review.scores->length.get(u"score").asNumber(), 4);
    EXPECT_TRUE(review.scores->passive.isNull());
    EXPECT_TRUE(review.scores->structure.isUndefined());
    ASSERT_NE(review.counts, nullptr);
    // Counts are whole numbers: 12.7 loses its fraction and the text "120" is read as 120. Text
    // that is no number, null and true all end as 0 instead of failing the reply.
    EXPECT_EQ(review.counts->sentences, 12);
    EXPECT_EQ(review.counts->words, 120);
    EXPECT_EQ(review.counts->characters, 0);
    EXPECT_EQ(review.counts->grammar, 0);
    EXPECT_EQ(review.counts->spelling, 2);
    EXPECT_EQ(review.counts->style, 0);
    EXPECT_EQ(r->debug.get(u"took").asNumber(), 3);
}

TEST_F(RepliesTest, OptionalBlocksMayBeAbsentOrNull) {
    auto r = check(R"({"corrections": [], "info": {"writingReview": {"scores": null}}})");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->corrections.empty());
    // A null scores block and a missing counts block look the same to the reader, a null pointer,
    // so code using either must test it first.
    EXPECT_EQ(r->info->writingReview->scores, nullptr);
    EXPECT_EQ(r->info->writingReview->counts, nullptr);
    EXPECT_TRUE(r->debug.isUndefined());
}

TEST_F(RepliesTest, BadCheckRepliesFail) {
    // Each entry breaks one requirement. corrections must be an array, info.writingReview must be
    // an object, and each correction needs a suggestions array without nulls. An empty suggestions
    // array passes elsewhere in these tests, but a missing one fails here. Likewise scores may be
    // null, yet once present it must hold total. The last entry is a service error, which has
    // neither required key.
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"info": {"writingReview": {}}})",
        R"({"corrections": null, "info": {"writingReview": {}}})",
        R"({"corrections": {}, "info": {"writingReview": {}}})",
        R"({"corrections": []})",
        R"({"corrections": [], "info": {}})",
        R"({"corrections": [], "info": {"writingReview": null}})",
        R"({"corrections": [], "info": {"writingReview": {"scores": {"length": {}}}}})",
        R"({"corrections": [null], "info": {"writingReview": {}}})",
        R"({"corrections": [{"fromPos": 0, "toPos": 1}], "info": {"writingReview": {}}})",
        R"({"corrections": [{"suggestions": [null]}], "info": {"writingReview": {}}})",
        R"({"corrections": [{"suggestions": "the"}], "info": {"writingReview": {}}})",
        R"({"error": {"code": "Illegal param value", "description": "bad"}})",
    };
    // The streamed text names the entry that did not throw, since the loop gives every entry the
    // same source line.
    for (const char* json : bad) EXPECT_THROW(check(json), platform::Error) << json;
}

TEST_F(RepliesTest, EventIdsCountOnAcrossChecksAndResolve) {
    // Reading the number does not use it up: the first correction parsed afterwards gets this same
    // number. The expectations are relative to it, so the test does not depend on where the
    // counter stands when it starts.
    const uint64_t first = CorrectionDesc::nextEventNumber();
    auto one = check(R"({"corrections": [{"suggestions": []}, {"suggestions": []}, {"suggestions": []}],
                         "info": {"writingReview": {}}})");
    auto none = check(R"({"corrections": [], "info": {"writingReview": {}}})");
    auto two = check(R"({"corrections": [{"suggestions": []}], "info": {"writingReview": {}}})");
    auto id = [](uint64_t n) { return u"Event_" + platform::fromUtf8(std::to_string(n)); };
    EXPECT_EQ(one->corrections[0]->eventID, id(first));
    EXPECT_EQ(one->corrections[2]->eventID, id(first + 2));
    // The empty reply in between takes no number. If first were 10, the three corrections of one
    // would get 10, 11 and 12, this one 13, and the next free number would be 14.
    EXPECT_EQ(two->corrections[0]->eventID, id(first + 3));
    EXPECT_EQ(CorrectionDesc::nextEventNumber(), first + 4);
    // The registry keeps every one, those of earlier checks included.
    one.reset();
    // The response that held this correction has just been released, so finding it shows that the
    // registry shares ownership and does not merely point into live replies.
    auto found = CorrectionDesc::getByID(id(first + 1));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->eventID, id(first + 1));
    EXPECT_EQ(CorrectionDesc::getByID(u"Event_999999"), nullptr);
    // The lookup returns the very object the response holds, not a copy, as the pointers compare
    // equal.
    EXPECT_EQ(CorrectionDesc::getByID(id(first + 3)), two->corrections[0]);
}

TEST_F(RepliesTest, WordInfo) {
    auto r = wordInfo(R"({"info": {"word": "run", "thesaurus": ["sprint", "dash"],
        "usage": {"prep": {"noun": ["in"], "verb": null}, "samples": ["We run."]},
        "adj": ["quick"], "definition": {"ignored": true}}})");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->usage->prep, nullptr);
    EXPECT_EQ(r->usage->prep->noun.length(), 1u);
    EXPECT_TRUE(r->usage->prep->verb.isNull());
    EXPECT_EQ(r->usage->samples.at(0).asString(), u"We run.");
    // The single info object of the reply is read several times: usage, thesaurus and enrichment
    // each take their own keys from it, so word and thesaurus are found under thesaurus->info.
    EXPECT_EQ(r->thesaurus->info->word, u"run");
    EXPECT_EQ(r->thesaurus->info->thesaurus.length(), 2u);
    EXPECT_EQ(r->enrichment->adj.at(0).asString(), u"quick");
    // adv was not sent, yet it reads as null here, whereas absent raw fields of a check reply read
    // as undefined. Code that tests for absence has to use the matching call.
    EXPECT_TRUE(r->enrichment->adv.isNull());
    ASSERT_NE(r->definition, nullptr);

    // usage is the one block that must be there, and it may be empty. The thesaurus part is still
    // built, only with no word in it.
    auto bare = wordInfo(R"({"info": {"usage": {}}})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->usage->prep, nullptr);
    EXPECT_TRUE(bare->usage->samples.isNull());
    EXPECT_EQ(bare->thesaurus->info->word, std::nullopt);

    // Covers a missing info, a missing or null usage, text where samples must be a list, and JSON
    // that is cut off.
    for (const char* json : {R"({})", R"({"info": {}})", R"({"info": {"usage": null}})",
                             R"({"info": {"usage": {"samples": "one"}}})", "{"})
        EXPECT_THROW(wordInfo(json), platform::Error) << json;
}

TEST_F(RepliesTest, ExplanationEntries) {
    // A default value and a null both mean there is no entry, which gives a null pointer rather
    // than an error.
    EXPECT_EQ(lexiquill::ExplanationDesc::fromObj(platform::Value()), nullptr);
    EXPECT_EQ(lexiquill::ExplanationDesc::fromObj(nullptr), nullptr);
    auto e = lexiquill::ExplanationDesc::fromObj(platform::parseJson(std::string_view(
        R"({"Rule Name": "Agreement", "Explanation": "Verbs agree.", "Example": 1})")));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RuleName, u"Agreement");
    EXPECT_EQ(e->Explanation, u"Verbs agree.");
    EXPECT_EQ(e->Definition, std::nullopt);
    // A number is accepted and kept as text, as with the suggestion scores. Keys the entry lacks,
    // such as Definition, stay unset instead of becoming empty text.
    EXPECT_EQ(e->Example, u"1");
    EXPECT_EQ(e->code, std::nullopt);
}

// A reply can carry the user's own writing, so an error message may name the missing key but must
// not quote values.
TEST_F(RepliesTest, FailuresNameTheKeyAndNeverTheReply) {
    try {
        check(R"({"corrections": [], "info": {"secret": "my private text"}})");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_NE(e.message.find(u"writingReview"), String::npos);
        EXPECT_EQ(e.message.find(u"private"), String::npos);
    }
    try {
        // The closing brace is missing, so this text is not valid JSON and the rule is also
        // checked for malformed input, where quoting the source would be the easy thing to do.
        check(R"({"corrections": "my private text")");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message.find(u"private"), String::npos);
    }
}

}  // namespace
}  // namespace appcoretest
