// Spelling suggestions: the first is the word meant for most of the project's lists of
// misspellings (the list the ranking was tuned on and one kept apart from the tuning), the slip
// costs order the kinds of typing error as people make them, and Hunspell's lists stay whole
// however many checks run at once.
#include "services/SpellChecker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

TEST(Spelling, FirstSuggestionIsTheWordMeantForMostCommonMisspellings) {
    const services::SpellChecker checker;
    const struct {
        const char* file;
        double share;  // at least this many right
    } lists[] = {{"/misspellings.txt", 0.92}, {"/unseen-typos.txt", 0.94}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        std::ifstream in(std::string(SERVICES_DATA_DIR) + list.file);
        size_t total = 0, right = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string typed, meant;
            ASSERT_TRUE(fields >> typed >> meant) << line;
            EXPECT_FALSE(checker.correct(typed)) << typed << " is a word: the list needs misspellings";
            EXPECT_TRUE(checker.correct(meant)) << meant;
            ++total;
            const auto s = checker.suggestions(typed);
            if (!s.empty() && s.front() == meant) ++right;
        }
        ASSERT_GE(total, 200u);
        const double share = static_cast<double>(right) / static_cast<double>(total);
        RecordProperty(list.file, std::to_string(share));
        EXPECT_GE(share, list.share) << right << " of " << total;
    }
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

// Hunspell bounds its searches by clock(): were that the CPU time of the whole process, every
// busy thread would cut the searches of the others short. Twice as many threads as the checker
// has instances each ask for every word's list while other threads keep the process busy; all
// lists must match those asked for one at a time.
TEST(Spelling, ListsStayWholeWhenEveryInstanceIsBusy) {
    const services::SpellChecker checker;
    const std::vector<std::string> words = {"internatoinalizaton", "responsibilitiees", "uncharacteristicaly",
                                            "counterrevolutionarys", "accomodate"};
    std::vector<std::vector<std::string>> alone;
    for (const auto& w : words) alone.push_back(checker.rawSuggestions(w));
    constexpr size_t kThreads = 2 * services::SpellChecker::kMaxInstances;
    std::vector<std::vector<std::vector<std::string>>> together(kThreads);
    std::atomic<bool> done{false};
    std::vector<std::thread> busy, asking;
    for (size_t t = 0; t < services::SpellChecker::kMaxInstances; ++t)
        busy.emplace_back([&] {
            volatile unsigned long n = 0;
            while (!done.load(std::memory_order_relaxed)) n = n + 1;
        });
    for (size_t t = 0; t < kThreads; ++t)
        asking.emplace_back([&, t] {
            for (const auto& w : words) together[t].push_back(checker.rawSuggestions(w));
        });
    for (auto& t : asking) t.join();
    done = true;
    for (auto& t : busy) t.join();
    EXPECT_LE(checker.instances(), services::SpellChecker::kMaxInstances);
    for (size_t t = 0; t < kThreads; ++t)
        for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(together[t][i], alone[i]) << words[i] << " on thread " << t;
}

// Suggestions come from the one-edit and two-edit passes, Hunspell's own search only when they
// find nothing; words over the edit pass's length still get theirs.
TEST(Spelling, SuggestionsReachOneAndTwoEditsAndLongWords) {
    const services::SpellChecker checker;
    const struct {
        const char* typed;
        const char* first;
    } rows[] = {
        {"recieve", "receive"},       // swapped neighbours
        {"wasnt", "wasn't"},          // an apostrophe left out
        {"ocured", "occurred"},       // two doubled letters left out
        {"happend", "happened"},      // an inflected form, ranked by its stem
        {"thier", "their"},           // a word WordNet does not count
        {"internatoinalization", "internationalization"},    // 20 letters
        {"internationalizationn", "internationalization"},   // 21: no edit pass, the index finds it
        {"permenant", "permanent"},   // two replacements: Hunspell's own search
    };
    for (const auto& r : rows) {
        const auto s = checker.suggestions(r.typed);
        ASSERT_FALSE(s.empty()) << r.typed;
        EXPECT_EQ(s.front(), r.first) << r.typed;
    }
}

// Hunspell's dictionary marks slurs and swear words as never to be suggested: the edit passes,
// which find them as words, leave them out as Hunspell's own search does.
TEST(Spelling, WordsMarkedNeverToSuggestAreNotSuggested) {
    const services::SpellChecker checker;
    for (const char* typed : {"fuckin", "fuckker", "shiit", "cuntt"}) {
        ASSERT_FALSE(checker.correct(typed)) << typed;
        for (const std::string& s : checker.suggestions(typed, 20)) {
            EXPECT_EQ(s.find("fuck"), std::string::npos) << typed << ": " << s;
            EXPECT_EQ(s.find("shit"), std::string::npos) << typed << ": " << s;
            EXPECT_EQ(s.find("cunt"), std::string::npos) << typed << ": " << s;
        }
    }
}

}  // namespace
