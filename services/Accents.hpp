#pragma once
// Latin letters with accents. The American dictionary spells "cafe", "naive" and "resume" but
// no accented word, so a word with accents is looked up by its plain letters; the few accented
// loanwords and names whose plain letters make no dictionary word ("brûlée", "São", "déjà")
// come from a list read at start-up. Suggestions are made for the plain letters and get the
// typed accents back where their letters line up. Read-only once loaded: safe to share.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace services {

class Accents {
public:
    // One word a line, '#' starts a comment line. Throws std::runtime_error when unreadable.
    explicit Accents(const std::string& listFile);

    // Whether the word has any character beyond ASCII.
    static bool any(std::string_view word);
    // The letters without their accents, case kept: "Crème" is "Creme", "Straße" "Strasse".
    // Characters with no plain form are kept as they are.
    static std::string fold(std::string_view word);
    // ASCII and accented Latin letters lowered; other characters unchanged.
    static std::string lower(std::string_view word);
    // `suggestion`, made for fold(typed), with the accented letters of `typed` put back where
    // the two agree letter for letter: along their common beginning and their common end.
    static std::string restore(std::string_view typed, std::string_view suggestion);

    // On the list, in any case ("Déjà" at the start of a sentence).
    bool listed(std::string_view word) const;
    // The listed word whose plain letters, lowered, are `plain` ("sao": "São"); nullptr if none.
    const std::string* listedFor(std::string_view plain) const;
    size_t size() const { return m_lowered.size(); }

private:
    std::unordered_set<std::string> m_lowered;
    std::unordered_map<std::string, std::string> m_byPlain;
};

}  // namespace services
