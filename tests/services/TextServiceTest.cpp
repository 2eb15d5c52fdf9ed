// The text service's three actions over HTTP: the keys the app's readers require, positions in
// UTF-16 code units, what each rule finds, the review, WordNet's word information.
#include "services/RuleTable.hpp"
#include "services/TextChecker.hpp"
#include "tests/services/ServicesFixture.hpp"
#include "tests/support/PeakResidentSize.hpp"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class TextService : public ServicesFixture {
protected:
    json check(const std::string& text, json extra = json::object()) {
        json params = {{"text", text}, {"dictionary", {{"dictionaryID", 0}, {"words", json::array()}}}, {"ignore", json::array()}};
        params.update(extra);
        const HttpReply r = call("checktext", params);
        EXPECT_EQ(r.status, 200);
        return r.json();
    }
};

// Every key the readers require, present and of its kind, whatever the text.
void expectReaderKeys(const json& reply) {
    ASSERT_TRUE(reply.is_object());
    ASSERT_TRUE(reply["corrections"].is_array());
    for (const json& c : reply["corrections"]) {
        ASSERT_TRUE(c["suggestions"].is_array()) << c;
        EXPECT_TRUE(c["fromPos"].is_number_integer() && c["toPos"].is_number_integer()) << c;
        EXPECT_LT(c["fromPos"].get<int>(), c["toPos"].get<int>()) << c;
        EXPECT_TRUE(c["word"].is_string()) << c;
        for (const json& s : c["suggestions"]) {
            ASSERT_TRUE(s.is_object());
            EXPECT_TRUE(s["type"].is_string() && s["explanationCode"].is_string()) << s;
            EXPECT_TRUE(s["replace"].is_string() || (s["replace"].is_null() && s["alert"].is_string())) << s;
        }
    }
    const json& review = reply["info"]["writingReview"];
    ASSERT_TRUE(review.is_object());
    for (const char* key : {"sentences", "words", "characters", "grammar", "spelling", "style"})
        EXPECT_TRUE(review["counts"][key].is_number_integer()) << key;
    if (review.contains("scores")) {
        ASSERT_TRUE(review["scores"]["total"].is_object());
        for (const char* key : {"total", "length", "structure", "passive", "redundancy"}) {
            const double s = review["scores"][key]["score"].get<double>();
            EXPECT_GE(s, 0.0) << key;
            EXPECT_LE(s, 10.0) << key;
        }
    }
}

struct Expected {
    const char* text;
    const char* type;
    int code;
    int fromPos, toPos;  // UTF-16 code units
    const char* replace;  // nullptr: an alert instead
};

// Each row: a text and one correction the reply must hold. Emoji (two units each) and line
// breaks before the error move its position; "<" and "&" count as one unit.
const Expected kCorrections[] = {
    {"\xF0\x9F\x98\x80 Teh cat sat.", "spelling", services::RuleTable::Spelling, 3, 6, "The"},
    {"Hello.\nI saw a apple.", "grammar", services::RuleTable::ArticleBeforeSound, 13, 14, "an"},
    {"She is an teacher.", "grammar", services::RuleTable::ArticleBeforeSound, 7, 9, "a"},
    {"It took a hour.", "grammar", services::RuleTable::ArticleBeforeSound, 8, 9, "an"},
    {"We like the the park.", "grammar", services::RuleTable::RepeatedWord, 8, 15, "the"},
    {"Yes i do.", "grammar", services::RuleTable::LowerCaseI, 4, 5, "I"},
    {"It rained. we stayed in.", "grammar", services::RuleTable::SentenceStart, 11, 13, "We"},
    {"We left early in order to win.", "style", services::RuleTable::WordyPhrase, 14, 25, "to"},
    {"The cake was eaten.", "style", services::RuleTable::PassiveVoice, 9, 18, nullptr},
    {"A < b & \xF0\x9F\x98\x80\xF0\x9F\x98\x80\r\nrecieve it.", "spelling", services::RuleTable::Spelling, 14, 21, "receive"},
};

TEST_F(TextService, CheckTextFindsEachRuleAtItsUtf16Position) {
    std::set<std::string> codes;
    for (const Expected& e : kCorrections) {
        SCOPED_TRACE(e.text);
        const json reply = check(e.text);
        expectReaderKeys(reply);
        const json* found = nullptr;
        for (const json& c : reply["corrections"])
            if (c["fromPos"] == e.fromPos && c["toPos"] == e.toPos) found = &c;
        ASSERT_NE(found, nullptr) << reply.dump();
        const json& first = (*found)["suggestions"].at(0);
        EXPECT_EQ(first["type"], e.type);
        EXPECT_EQ(first["explanationCode"], std::to_string(e.code));
        if (e.replace) EXPECT_EQ(first["replace"], e.replace);
        else EXPECT_TRUE(first["replace"].is_null() && !first["alert"].get<std::string>().empty());
        codes.insert(first["explanationCode"].get<std::string>());
    }
    EXPECT_EQ(codes.size(), 7u);  // every rule was seen
}

TEST_F(TextService, CleanAndEmptyTextsStillCarryEveryRequiredKey) {
    for (const char* text : {"", "The cat sat on the mat.", "   \n\n  ", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(text);
        const json reply = check(text);
        expectReaderKeys(reply);
        EXPECT_TRUE(reply["corrections"].empty());
    }
    EXPECT_FALSE(check("")["info"]["writingReview"].contains("scores"));
    EXPECT_TRUE(check("The cat sat on the mat.")["info"]["writingReview"].contains("scores"));
}

TEST_F(TextService, ReviewCountsTheTextAndScoresFallWithErrors) {
    const json reply = check("Teh cat was eaten. It ran in order to win!\n\nthe end");
    const json& counts = reply["info"]["writingReview"]["counts"];
    EXPECT_EQ(counts["sentences"], 3);
    EXPECT_EQ(counts["words"], 12);
    EXPECT_EQ(counts["characters"], 51);
    EXPECT_EQ(counts["spelling"], 1);   // "Teh"
    EXPECT_EQ(counts["grammar"], 1);    // "the" after a blank line
    EXPECT_EQ(counts["style"], 2);      // passive, wordy
    const double messy = reply["info"]["writingReview"]["scores"]["total"]["score"].get<double>();
    const double clean = check("The cat ate the fish. It ran to win the race.")["info"]["writingReview"]["scores"]["total"]["score"];
    EXPECT_LT(messy, clean);
    EXPECT_EQ(clean, 10.0);
    // Contractions and chat words make a text informal.
    const auto informal = [&](const char* text) { return check(text)["info"]["writingReview"]["scores"]["informal"]["score"].get<double>(); };
    EXPECT_LT(informal("Yeah, I\u2019m gonna go. It's ok."), informal("I am going to go. It is fine."));
}

TEST_F(TextService, UserWordsAndIgnoredStretchesAreNotReported) {
    const std::string text = "Zorbly went home. i know.";
    ASSERT_EQ(check(text)["corrections"].size(), 2u);
    const json quiet = check(text, {{"dictionary", {{"dictionaryID", 0}, {"words", {"Zorbly"}}}},
                                    {"ignore", {{{"from", 18}, {"to", 19}, {"explanationCode", services::RuleTable::LowerCaseI}}}}});
    EXPECT_TRUE(quiet["corrections"].empty()) << quiet.dump();
}

struct Resolved {
    const char* why;
    json ignore;
    std::vector<std::array<int, 3>> kept;  // fromPos, toPos, explanation code, in text order
};

// Findings of every kind overlapping in one text: spelling "Teh" and "teh" with the repeated
// word across both, the passive "was eaten", "in in" across the start of the wordy "in order
// to", and "i i" across two lower-case "i". One correction per stretch, spelling before grammar
// before style; an ignored finding takes no stretch.
TEST_F(TextService, OneCorrectionPerStretchByPriorityAndIgnoresHeldByAnyEntry) {
    using R = services::RuleTable;
    const std::string text = "Teh teh cat was eaten in in order to win. i i know.";
    const Resolved cases[] = {
        {"nothing ignored", json::array(),
         {{0, 3, R::Spelling}, {4, 7, R::Spelling}, {12, 21, R::PassiveVoice}, {22, 27, R::RepeatedWord}, {42, 45, R::RepeatedWord}}},
        // The wide entry holds "i i" although the entry starting nearest before it does not.
        {"repeated words ignored", {{{"from", 0}, {"to", 100}, {"explanationCode", R::RepeatedWord}},
                                    {{"from", 42}, {"to", 43}, {"explanationCode", R::RepeatedWord}}},
         {{0, 3, R::Spelling}, {4, 7, R::Spelling}, {12, 21, R::PassiveVoice}, {25, 36, R::WordyPhrase},
          {42, 43, R::LowerCaseI}, {44, 45, R::LowerCaseI}}},
        {"one spelling ignored", {{{"from", 3}, {"to", 7}, {"explanationCode", R::Spelling}},
                                  {{"from", 0}, {"to", 2}, {"explanationCode", R::Spelling}}},
         {{0, 3, R::Spelling}, {12, 21, R::PassiveVoice}, {22, 27, R::RepeatedWord}, {42, 45, R::RepeatedWord}}},
    };
    for (const Resolved& c : cases) {
        SCOPED_TRACE(c.why);
        const json reply = check(text, {{"ignore", c.ignore}});
        std::vector<std::array<int, 3>> kept;
        for (const json& k : reply["corrections"])
            kept.push_back({k["fromPos"].get<int>(), k["toPos"].get<int>(), std::stoi(k["suggestions"][0]["explanationCode"].get<std::string>())});
        EXPECT_EQ(kept, c.kept) << reply.dump();
    }
}

// A correction for every word: past the cap, the rest of the text from the first word not
// checked is one correction with an alert.
TEST_F(TextService, PastTheCapTheRestOfTheTextIsOneAlert) {
    constexpr size_t cap = services::TextChecker::kMaxCorrections;
    std::string text;
    for (size_t k = 0; k < cap + 50; ++k) text += k ? " Teh" : "Teh";
    const json reply = check(text);
    const json& c = reply["corrections"];
    ASSERT_EQ(c.size(), cap + 1);
    for (size_t k : {size_t{0}, cap / 2, cap - 1}) {
        EXPECT_EQ(c[k]["fromPos"], 4 * k);
        EXPECT_EQ(c[k]["suggestions"][0]["replace"], "The");
    }
    const json& rest = c[cap];
    EXPECT_EQ(rest["fromPos"], 4 * cap);
    EXPECT_EQ(rest["toPos"], text.size());
    EXPECT_EQ(rest["indexes"], json::array({cap}));
    ASSERT_EQ(rest["suggestions"].size(), 1u);
    EXPECT_TRUE(rest["suggestions"][0]["replace"].is_null());
    EXPECT_FALSE(rest["suggestions"][0]["alert"].get<std::string>().empty());
    expectReaderKeys(reply);
    EXPECT_EQ(reply["info"]["writingReview"]["counts"]["spelling"], cap);
}

// The largest body the service takes, every word a finding: the reply stays a fraction of the
// 32 MB the app reads, and the process stays small while it checks.
TEST_F(TextService, AMegabyteOfFindingsKeepsTheReplyAndTheMemorySmall) {
    for (const char* unit : {"a ", "zq "}) {
        SCOPED_TRACE(unit);
        std::string text;
        while (text.size() + 3 < services::LocalServices::kMaxBody - 512) text += unit;
        testsupport::resetPeakResident();
        const HttpReply r = call("checktext", {{"text", text}, {"dictionary", {{"dictionaryID", 0}, {"words", json::array()}}}, {"ignore", json::array()}});
        const long peakKb = testsupport::peakResidentKb();
        ASSERT_EQ(r.status, 200);
        EXPECT_LT(r.body.size(), 8u * 1024 * 1024);
        EXPECT_EQ(r.json()["corrections"].size(), services::TextChecker::kMaxCorrections + 1);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_GT(peakKb, 0);
        EXPECT_LT(peakKb, 200 * 1024) << "peak resident size in kB";
#endif
    }
}

TEST_F(TextService, AllExplanationsCoverEveryCodeWithTheFourKeys) {
    const HttpReply r = call("all_explanations");
    ASSERT_EQ(r.status, 200);
    const json explanations = r.json()["explanations"];
    ASSERT_TRUE(explanations.is_object());
    for (int code = services::RuleTable::Spelling; code <= services::RuleTable::PassiveVoice; ++code) {
        const json& e = explanations[std::to_string(code)];
        for (const char* key : {"Rule Name", "Explanation", "Definition", "Example"})
            EXPECT_FALSE(e[key].get<std::string>().empty()) << code << " " << key;
    }
}

struct WordCase {
    const char* word;
    const char* list;  // "thesaurus", "adj" or "adv": must hold `related`
    const char* related;
    std::vector<const char*> absent;  // keys left out
};

TEST_F(TextService, WordInfoComesFromWordNetByBaseForm) {
    const WordCase cases[] = {
        {"house", "thesaurus", "home", {}},
        {"went", "thesaurus", "go", {"adj"}},  // "went" looked up as "go"
        {"geese", "thesaurus", "goose", {"adj", "adv"}},
        {"happy", "adj", "glad", {"thesaurus", "adv"}},
        {"quickly", "adv", "rapidly", {"thesaurus", "adj"}},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.word);
        const HttpReply r = call("word_info", {{"word", c.word}});
        ASSERT_EQ(r.status, 200);
        const json info = r.json()["info"];
        EXPECT_EQ(info["word"], c.word);
        ASSERT_TRUE(info["usage"].is_object());
        const auto& list = info[c.list];
        EXPECT_NE(std::find(list.begin(), list.end(), c.related), list.end()) << info.dump();
        for (const char* key : c.absent) EXPECT_FALSE(info.contains(key)) << key;
        for (const auto& sample : info["usage"].value("samples", json::array())) EXPECT_TRUE(sample.is_string());
    }
    // Verb frames give prepositions: "Somebody ----s something to somebody".
    const json give = call("word_info", {{"word", "give"}}).json()["info"];
    const auto& preps = give["usage"]["prep"]["verb"];
    EXPECT_NE(std::find(preps.begin(), preps.end(), "to"), preps.end()) << give.dump();
    EXPECT_FALSE(give["usage"]["prep"].contains("noun"));
    EXPECT_FALSE(give["usage"]["samples"].empty());
}

TEST_F(TextService, WordInfoForAnUnknownWordIsAnEmptyUsageAndNoLists) {
    for (const char* word : {"xyzzyq", "", "<b>&amp;", "\xF0\x9F\x98\x80", "averyveryveryveryveryveryveryveryveryveryveryveryveryveryverylongword"}) {
        SCOPED_TRACE(word);
        const HttpReply r = call("word_info", {{"word", word}});
        ASSERT_EQ(r.status, 200);
        const json info = r.json()["info"];
        EXPECT_EQ(info["usage"], json::object());
        for (const char* key : {"thesaurus", "adj", "adv"}) EXPECT_FALSE(info.contains(key)) << key;
    }
}

}  // namespace

namespace {

// Suggestions are bounded per text; the words past the bound, and overlong ones, still get
// their mark, with an alert instead of replacements.
TEST(TextCheckerBounds, WordsPastTheBoundAreMarkedWithAnAlert) {
    const services::SpellChecker spelling;
    const services::TextChecker checker(spelling, 2);
    const std::string longWord(services::TextChecker::kMaxSuggestedBytes + 1, 'q');
    const nlohmann::json reply = checker.check("Teh cat recieve Teh dgo " + longWord + " beleive.");
    const auto& c = reply["corrections"];
    ASSERT_EQ(c.size(), 6u) << reply.dump();
    auto first = [&](size_t k) { return c[k]["suggestions"].at(0); };
    EXPECT_EQ(first(0)["replace"], "The");
    EXPECT_EQ(first(1)["replace"], "receive");
    EXPECT_EQ(first(2)["replace"], "The");  // the same word as the first: no new suggestion needed
    for (size_t k : {3u, 4u, 5u}) {
        EXPECT_TRUE(first(k)["replace"].is_null()) << k;
        EXPECT_EQ(first(k)["type"], "spelling");
        EXPECT_FALSE(first(k)["alert"].get<std::string>().empty());
    }
}

}  // namespace
