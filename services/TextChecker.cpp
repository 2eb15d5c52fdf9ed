#include "services/TextChecker.hpp"

#include "services/WritingReview.hpp"

#include <algorithm>

namespace services {

namespace {

bool checkable(const std::string& w) {
    if (w.size() < 2) return false;
    bool upper = true;
    for (char c : w) {
        if (c >= '0' && c <= '9') return false;  // "3rd", "mp3"
        if (c >= 'a' && c <= 'z') upper = false;
    }
    return !upper;  // an abbreviation in capitals is left alone
}

}  // namespace

std::vector<RuleTable::Finding> TextChecker::misspellings(const TextScan& scan, const std::set<std::string>& userWords) const {
    std::vector<RuleTable::Finding> out;
    // One Hunspell instance for the whole text, so that a text waits for one at most once.
    SpellChecker::Session spelling = m_spelling.session(m_suggestionTime);
    std::map<std::string, std::vector<std::string>> suggested;  // each distinct word once
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string w = TextScan::plainApostrophes(words[i].text);
        if (!checkable(w) || userWords.count(words[i].text) || userWords.count(w) || spelling.correct(w)) continue;
        RuleTable::Finding f{words[i].from, words[i].to, i, i, words[i].text, "spelling", RuleTable::Spelling, {}, {}};
        auto known = suggested.find(w);
        if (known == suggested.end() && suggested.size() < m_maxSuggested && w.size() <= kMaxSuggestedBytes)
            if (auto s = spelling.suggestions(w, 5)) known = suggested.emplace(w, std::move(*s)).first;
        if (known != suggested.end()) f.replacements = known->second;
        if (f.replacements.empty()) f.alert = "Not in the dictionary";
        out.push_back(std::move(f));
    }
    return out;
}

nlohmann::json TextChecker::check(const std::string& text, const std::set<std::string>& userWords,
                                  const std::vector<Ignore>& ignore) const {
    const TextScan scan(text);
    std::vector<RuleTable::Finding> found = misspellings(scan, userWords);
    for (auto& f : m_rules.find(scan)) found.push_back(std::move(f));

    // One correction per stretch: spelling first, then grammar, then style; a finding that
    // overlaps one already taken, or that the request asks to ignore, is dropped.
    std::vector<const RuleTable::Finding*> taken;
    for (const auto& f : found) {
        const long from = static_cast<long>(scan.utf16(f.from)), to = static_cast<long>(scan.utf16(f.to));
        const bool ignored = std::any_of(ignore.begin(), ignore.end(), [&](const Ignore& ig) {
            return ig.code == static_cast<int>(f.code) && from >= ig.from && to <= ig.to;
        });
        const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const RuleTable::Finding* t) {
            return f.from < t->to && t->from < f.to;
        });
        if (!ignored && !overlaps) taken.push_back(&f);
    }
    std::sort(taken.begin(), taken.end(), [](const auto* a, const auto* b) { return a->from < b->from; });

    WritingReview::Tally tally;
    nlohmann::json corrections = nlohmann::json::array();
    for (const RuleTable::Finding* f : taken) {
        nlohmann::json suggestions = nlohmann::json::array();
        const std::string code = RuleTable::codeText(f->code);
        for (size_t k = 0; k < f->replacements.size(); ++k) {
            suggestions.push_back({{"replace", f->replacements[k]}, {"type", f->type}, {"explanationCode", code},
                                   {"score", 1.0 - 0.1 * static_cast<double>(k)}});
        }
        if (f->replacements.empty())
            suggestions.push_back({{"replace", nullptr}, {"alert", f->alert}, {"type", f->type}, {"explanationCode", code}, {"score", 1.0}});
        nlohmann::json indexes = nlohmann::json::array();
        for (size_t w = f->firstWord; w <= f->lastWord; ++w) indexes.push_back(w);
        corrections.push_back({{"indexes", indexes},
                               {"fromPos", scan.utf16(f->from)},
                               {"toPos", scan.utf16(f->to)},
                               {"word", f->word},
                               {"suggestions", suggestions}});
        if (f->type == "spelling") ++tally.spelling;
        else if (f->type == "grammar") ++tally.grammar;
        else ++tally.style;
        if (f->code == RuleTable::PassiveVoice) ++tally.passive;
        if (f->code == RuleTable::WordyPhrase) ++tally.wordy;
        if (f->code == RuleTable::RepeatedWord) ++tally.repeated;
    }
    return {{"corrections", corrections}, {"info", {{"writingReview", WritingReview::of(scan, tally)}}}};
}

}  // namespace services
