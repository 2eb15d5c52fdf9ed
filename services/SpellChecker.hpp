#pragma once
// Spelling through Hunspell's American English dictionary, with suggestions ranked so that the
// first is the word most likely meant: common words before rare ones, and the kinds of slip
// people make (a doubled or dropped letter, swapped neighbours, a wrong vowel) before others.
//
// Hunspell's own search takes tens of milliseconds a word, so suggestions come first from the
// words one edit away (each tried with Hunspell's spell(), a few microseconds) and from an
// index of the dictionary's forms for those two edits away; Hunspell's suggest() is asked only
// when these find nothing. Hunspell is not thread-safe: the checker keeps up to kMaxInstances
// of it (about 7 MB each), and a text takes one for its whole check (a Session), so that
// checks of different texts run side by side and none waits behind the words of another.
// Hunspell bounds its searches by clock(), which SpellChecker.cpp makes the calling thread's
// CPU time: otherwise the instances busy at once would cut each other's lists short.
#include "services/Accents.hpp"
#include "services/WordForms.hpp"
#include "services/WordFrequency.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace services {

class SpellChecker {
public:
    static constexpr size_t kMaxInstances = 8;
    // Longer words get no pass over their one-edit strings (54 tries a letter): few real
    // words are longer, and Hunspell's spell() slows with the length.
    static constexpr size_t kMaxEditLetters = 20;

    // Throws std::runtime_error when the dictionary or the list of accented words is missing.
    explicit SpellChecker(size_t instances = kMaxInstances);
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // One Hunspell instance held for one text, and the time the text may spend on suggestions.
    class Session {
    public:
        Session(Session&& other) noexcept;
        Session& operator=(Session&&) = delete;
        ~Session();  // gives the instance back

        bool correct(const std::string& word) const;
        // Best first, at most `max`. No value once the time for suggestions is spent, unless
        // the word's suggestions are remembered from before.
        std::optional<std::vector<std::string>> suggestions(const std::string& word, size_t max = 6);
        bool timeLeft() const { return m_left > std::chrono::steady_clock::duration::zero(); }

    private:
        friend class SpellChecker;
        Session(const SpellChecker& owner, Hunspell* hunspell, std::chrono::steady_clock::duration budget);
        const SpellChecker* m_owner;
        Hunspell* m_hunspell;
        std::chrono::steady_clock::duration m_left;
    };

    // Waits for a free instance: callers are served in the order they asked.
    Session session(std::chrono::steady_clock::duration budget = std::chrono::steady_clock::duration::max()) const;

    // One word on an instance of its own, with no time limit.
    bool correct(const std::string& word) const;
    std::vector<std::string> suggestions(const std::string& word, size_t max = 6) const;
    // Hunspell's own order, for comparison.
    std::vector<std::string> rawSuggestions(const std::string& word) const;

    size_t instances() const;  // made so far

    // The cost of typing `typed` when `meant` was meant: a weighted edit distance.
    static double slipCost(const std::string& typed, const std::string& meant);

private:
    // The index is built on a thread of its own while the frequencies load.
    SpellChecker(size_t instances, std::future<WordForms> forms);

    WordFrequency m_frequency;
    WordForms m_forms;
    Accents m_accents;

    bool correct(Hunspell& hunspell, const std::string& word) const;
    std::vector<std::string> ranked(Hunspell& hunspell, const std::string& word) const;  // best first
    std::vector<std::string> rankedPlain(Hunspell& hunspell, const std::string& word) const;
    // Hunspell would offer it: neither it nor a stem is marked never to be suggested.
    bool suggestable(const std::string& word, const std::vector<std::string>& stems) const;

    Hunspell* take() const;
    void giveBack(Hunspell* hunspell) const;

    // The instances, made when a session finds none free, up to m_maxInstances.
    size_t m_maxInstances;
    mutable std::mutex m_poolMutex;
    mutable std::condition_variable m_poolChanged;
    mutable std::vector<std::unique_ptr<Hunspell>> m_instances;
    mutable std::vector<Hunspell*> m_free;
    mutable size_t m_making = 0;
    mutable uint64_t m_nextTicket = 0, m_serving = 0;

    // Ranked suggestions by word: a text checked again after an edit asks for the same words.
    // Emptied when it reaches kMemoSize.
    static constexpr size_t kMemoSize = 4096;
    mutable std::mutex m_memoMutex;
    mutable std::unordered_map<std::string, std::vector<std::string>> m_memo;
    std::optional<std::vector<std::string>> remembered(const std::string& word) const;
};

}  // namespace services
