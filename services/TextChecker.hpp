#pragma once
// The "checktext" action: spelling, grammar and style corrections of a text with positions in
// UTF-16 code units of the text as sent, and the writing review.
#include "services/RuleTable.hpp"
#include "services/SpellChecker.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace services {

class TextChecker {
public:
    struct Ignore {  // a stretch (UTF-16 units) where one code is not reported
        long from = 0, to = 0;
        int code = 0;
    };

    // Hunspell takes tens of milliseconds to suggest for one word, more for a long one: only
    // the first `maxSuggested` distinct misspellings of a text, each of at most kMaxSuggestedBytes,
    // get suggestions, so a huge text still answers well within the app's time-out. The others
    // are marked with an alert.
    static constexpr size_t kMaxSuggestedBytes = 40;
    // At most this many corrections per reply: one takes at most about 700 bytes of JSON, so a
    // reply stays near 7 MB, far below what the app reads. Past them the rest of the text, from
    // the first word not checked, is one more correction with an alert and no replacement.
    static constexpr size_t kMaxCorrections = 10000;
    explicit TextChecker(const SpellChecker& spelling, size_t maxSuggested = 300, size_t maxCorrections = kMaxCorrections)
        : m_spelling(spelling), m_maxSuggested(maxSuggested), m_maxCorrections(maxCorrections) {}

    // The whole reply: {"corrections": [...], "info": {"writingReview": {...}}}.
    nlohmann::json check(const std::string& text, const std::set<std::string>& userWords = {},
                         const std::vector<Ignore>& ignore = {}) const;

private:
    const SpellChecker& m_spelling;
    size_t m_maxSuggested;
    size_t m_maxCorrections;
    RuleTable m_rules;

    // Offers the text's misspellings, in text order, until the sink wants no more.
    void misspellings(const TextScan& scan, const std::set<std::string>& userWords, const RuleTable::Sink& take) const;
};

}  // namespace services
