// Spelling suggestions: the first is the word meant for at least 80 % of the project's list of
// common misspellings, and the slip costs order the kinds of typing error as people make them.
#include "services/SpellChecker.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(Spelling, FirstSuggestionIsTheWordMeantForMostCommonMisspellings) {
    const services::SpellChecker checker;
    std::ifstream in(SERVICES_DATA_DIR "/misspellings.txt");
    size_t total = 0, right = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string typed, meant;
        ASSERT_TRUE(fields >> typed >> meant) << line;
        EXPECT_FALSE(checker.correct(typed)) << typed << " is a word: the list needs misspellings";
        ++total;
        const auto s = checker.suggestions(typed);
        if (!s.empty() && s.front() == meant) ++right;
    }
    ASSERT_GE(total, 300u);
    const double share = static_cast<double>(right) / static_cast<double>(total);
    RecordProperty("top1", std::to_string(share));
    EXPECT_GE(share, 0.80) << right << " of " << total;
}

TEST(Spelling, SlipCostsFollowHowPeopleMistype) {
    using services::SpellChecker;
    // typed, a likelier word meant, a less likely one
    const char* rows[][3] = {
        {"comming", "coming", "combing"},     // a doubled letter before another letter
        {"ocured", "occurred", "cured"},      // dropped letters before extra ones
        {"recieve", "receive", "relieve"},    // swapped neighbours before a new letter
        {"basicly", "basically", "basic"},    // a dropped syllable before cut-off letters
    };
    for (const auto& r : rows)
        EXPECT_LT(SpellChecker::slipCost(r[0], r[1]), SpellChecker::slipCost(r[0], r[2])) << r[0];
    EXPECT_EQ(SpellChecker::slipCost("Word", "word"), 0.0);
}

TEST(Spelling, CorrectWordsPassAndSuggestionsKeepACapital) {
    const services::SpellChecker checker;
    for (const char* w : {"receive", "don't", "Wednesday", "it's"}) EXPECT_TRUE(checker.correct(w)) << w;
    const auto s = checker.suggestions("Teh");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), "The");
}

}  // namespace
