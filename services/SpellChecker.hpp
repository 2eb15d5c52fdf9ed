#pragma once
// Spelling through Hunspell's American English dictionary, with its suggestions re-ranked so
// that the first is the word most likely meant: common words before rare ones, and the kinds
// of slip people make (a doubled or dropped letter, swapped neighbours, a wrong vowel) before
// other edits. Safe to call from several threads (Hunspell itself is not).
#include "services/WordFrequency.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace services {

class SpellChecker {
public:
    SpellChecker();  // throws std::runtime_error when the dictionary is not installed
    ~SpellChecker();

    bool correct(const std::string& word) const;
    std::vector<std::string> suggestions(const std::string& word, size_t max = 6) const;
    // Hunspell's own order, for comparison.
    std::vector<std::string> rawSuggestions(const std::string& word) const;

    // The cost of typing `typed` when `meant` was meant: a weighted edit distance.
    static double slipCost(const std::string& typed, const std::string& meant);

private:
    std::vector<std::string> ranked(const std::string& word) const;  // all of them, best first

    std::unique_ptr<Hunspell> m_hunspell;
    WordFrequency m_frequency;
    mutable std::mutex m_mutex;  // Hunspell and the memo
    // Ranked suggestions by word: a text checked again after an edit asks for the same words.
    // Emptied when it reaches kMemoSize.
    static constexpr size_t kMemoSize = 4096;
    mutable std::unordered_map<std::string, std::vector<std::string>> m_memo;
};

}  // namespace services
