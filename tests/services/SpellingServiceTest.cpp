// Spelling in "checktext" over HTTP: words with accents, the suggestions of the edit passes,
// and the text's time for suggestions.
#include "services/TextChecker.hpp"
#include "tests/services/ServicesFixture.hpp"

#include <string>

namespace {

using nlohmann::json;

class SpellingService : public ServicesFixture {
protected:
    json check(const std::string& text) {
        const HttpReply r = call("checktext", {{"text", text}, {"dictionary", {{"dictionaryID", 0}, {"words", json::array()}}}, {"ignore", json::array()}});
        EXPECT_EQ(r.status, 200);
        return r.json();
    }
    // The spelling corrections of a reply, by the word they mark.
    static std::map<std::string, json> spelling(const json& reply) {
        std::map<std::string, json> out;
        for (const json& c : reply["corrections"])
            if (c["suggestions"].at(0)["type"] == "spelling") out[c["word"].get<std::string>()] = c;
        return out;
    }
};

// A word is correct when its letters without accents make a word of the dictionary, or when it
// is on the list of accented loanwords and names, in any case.
TEST_F(SpellingService, AccentedWordsAreCorrectByTheirPlainLettersOrTheList) {
    for (const char* text : {"The caf\u00e9 sent my r\u00e9sum\u00e9.", "A na\u00efve cr\u00e8me br\u00fbl\u00e9e.",
                             "S\u00e3o Paulo had d\u00e9j\u00e0 vu.", "D\u00e9j\u00e0 vu, said the \u00fcber Caf\u00e9 owner.",
                             "Stra\u00dfe in K\u00f6ln, Jo\u00e3o and Bj\u00f6rn.", "A pi\u00f1a, then apr\u00e8s ski.",
                             "The fianc\u00e9e wore a cr\u00eape hat."}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(spelling(check(text)).empty()) << check(text).dump();
    }
}

// Suggestions for a word with accents come from its plain letters, and the typed accents go
// back on the letters the suggestion keeps; a listed word typed without its accents is offered
// with them.
TEST_F(SpellingService, AccentedMisspellingsKeepTheirAccentsInSuggestions) {
    const struct {
        const char* typed;
        const char* first;
    } rows[] = {
        {"r\u00e9sum\u00e9e", "r\u00e9sum\u00e9"},
        {"Sao", "S\u00e3o"},
        {"deja", "d\u00e9j\u00e0"},
        {"brulee", "br\u00fbl\u00e9e"},
        {"Strasse", "Stra\u00dfe"},
        {"Na\u00efvly", "Na\u00efvely"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        const json reply = check(std::string("We saw ") + r.typed + " there.");
        const auto found = spelling(reply);
        ASSERT_EQ(found.count(r.typed), 1u) << reply.dump();
        EXPECT_EQ(found.at(r.typed)["suggestions"].at(0)["replace"], r.first) << reply.dump();
    }
}

// Each misspelling of a text gets its own ranked suggestions, whichever pass found them.
TEST_F(SpellingService, MisspellingsOfATextGetTheWordMeantFirst) {
    const json reply = check("Thier dog ocured here, it wasnt happend by internatoinalization or a permenant fellow.");
    const auto found = spelling(reply);
    const std::map<std::string, std::string> meant = {{"Thier", "Their"},   {"ocured", "occurred"},  {"wasnt", "wasn't"},
                                                      {"happend", "happened"}, {"internatoinalization", "internationalization"},
                                                      {"permenant", "permanent"}};
    EXPECT_EQ(found.size(), meant.size()) << reply.dump();
    for (const auto& [typed, first] : meant) {
        ASSERT_EQ(found.count(typed), 1u) << typed << " " << reply.dump();
        EXPECT_EQ(found.at(typed)["suggestions"].at(0)["replace"], first) << typed;
    }
}

// Once a text's time for suggestions is spent, its remaining misspellings are still marked, with
// the alert instead of replacements; words whose suggestions are remembered from an earlier text
// still get them, and the other rules still run.
TEST(TextCheckerTime, MisspellingsPastTheTextsTimeAreMarkedWithAnAlert) {
    const services::SpellChecker spelling;
    const services::TextChecker unhurried(spelling);
    const services::TextChecker spent(spelling, 300, services::TextChecker::kMaxCorrections, std::chrono::steady_clock::duration::zero());
    ASSERT_EQ(unhurried.check("Teh end.")["corrections"].at(0)["suggestions"].at(0)["replace"], "The");

    const json reply = spent.check("Teh cat recieve a apple. Teh dgo beleive.");
    std::map<std::string, std::vector<json>> byWord;
    for (const json& c : reply["corrections"]) byWord[c["word"].get<std::string>()].push_back(c["suggestions"].at(0));
    ASSERT_EQ(byWord["Teh"].size(), 2u) << reply.dump();
    for (const json& s : byWord["Teh"]) EXPECT_EQ(s["replace"], "The");
    for (const char* word : {"recieve", "dgo", "beleive"}) {
        ASSERT_EQ(byWord[word].size(), 1u) << word << " " << reply.dump();
        const json& s = byWord[word].front();
        EXPECT_TRUE(s["replace"].is_null()) << word;
        EXPECT_EQ(s["type"], "spelling");
        EXPECT_FALSE(s["alert"].get<std::string>().empty()) << word;
    }
    ASSERT_EQ(byWord["a"].size(), 1u) << reply.dump();
    EXPECT_EQ(byWord["a"].front()["replace"], "an");
}

}  // namespace
