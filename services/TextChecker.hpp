#pragma once
// The "checktext" action: spelling, grammar and style corrections of a text with positions in
// UTF-16 code units of the text as sent, and the writing review.
#include "services/RuleTable.hpp"
#include "services/SpellChecker.hpp"

#include <nlohmann/json.hpp>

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

    explicit TextChecker(const SpellChecker& spelling) : m_spelling(spelling) {}

    // The whole reply: {"corrections": [...], "info": {"writingReview": {...}}}.
    nlohmann::json check(const std::string& text, const std::set<std::string>& userWords = {},
                         const std::vector<Ignore>& ignore = {}) const;

private:
    const SpellChecker& m_spelling;
    RuleTable m_rules;

    std::vector<RuleTable::Finding> misspellings(const TextScan& scan, const std::set<std::string>& userWords) const;
};

}  // namespace services
