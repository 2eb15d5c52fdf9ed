#pragma once
// The written forms of the dictionary's words (the American word list and the stems of
// Hunspell's dictionary), indexed by each form and each form less one letter, so that the
// forms about two edits from a typed word are found by a few hundred lookups instead of by
// trying the hundred thousand words two edits away. Read-only once built: safe to share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class WordForms {
public:
    WordForms();  // loads what is installed; an empty index when nothing is

    // Every string one edit from `word` (lower-case ASCII): a letter left out, doubled or
    // replaced, two neighbours swapped, a letter or an apostrophe put in. Sorted, no repeats.
    static std::vector<std::string> oneEditAway(std::string_view word);

    // The forms that may lie within two edits of `word` (lower-case ASCII), given its
    // oneEditAway() list: a superset (callers measure the distance), in no particular order.
    std::vector<std::string_view> near(std::string_view word, const std::vector<std::string>& oneEdit) const;

    // Whether every four letters of `word` (lower-case ASCII, its ends counted as letters)
    // occur in some form: four in five of the one-edit strings do not, and so need no look-up
    // in Hunspell. A few rare derived forms ("complexly") fail too.
    bool plausible(std::string_view word) const;

    // A word Hunspell knows but never suggests (its dictionary marks slurs and swear words so).
    bool unsuggested(std::string_view lowered) const;

    size_t size() const { return m_forms.size(); }

private:
    std::vector<std::string> m_forms;  // as spelled (names keep their capital)
    std::vector<uint64_t> m_index;     // sorted: hash of a key (high 32 bits), form (low 32)
    std::vector<uint32_t> m_buckets;   // where each value of a hash's top kBucketBits starts
    std::vector<bool> m_fourLetters;   // seen in a form, by fourLetterCode()
    std::vector<std::string> m_unsuggested;  // sorted

    static constexpr int kBucketBits = 18;
    void add(std::string form);
    void addFourLetters(std::string_view word);
    void lookup(std::string_view key, std::vector<uint32_t>& found) const;
};

}  // namespace services
