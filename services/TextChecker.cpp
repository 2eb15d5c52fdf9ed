#include "services/TextChecker.hpp"

#include "services/WritingReview.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace services {

namespace {

constexpr const char* kNotChecked = "The rest of the text was not checked: it holds more corrections than one check shows";

bool checkable(const std::string& w) {
    if (w.size() < 2) return false;
    bool upper = true;
    for (char c : w) {
        if (c >= '0' && c <= '9') return false;  // "3rd", "mp3"
        if (c >= 'a' && c <= 'z') upper = false;
    }
    return !upper;  // an abbreviation in capitals is left alone
}

// A request's ignore list, for one question: does an entry of this code hold [from, to)? Per
// code, the entries sorted by start, each paired with the furthest end of it and those before it.
class IgnoreIndex {
public:
    explicit IgnoreIndex(const std::vector<TextChecker::Ignore>& ignore) {
        for (const auto& ig : ignore) m_byCode[ig.code].emplace_back(ig.from, ig.to);
        for (auto& [code, list] : m_byCode) {
            std::sort(list.begin(), list.end());
            for (size_t k = 1; k < list.size(); ++k) list[k].second = std::max(list[k].second, list[k - 1].second);
        }
    }

    bool holds(int code, long from, long to) const {
        const auto entries = m_byCode.find(code);
        if (entries == m_byCode.end()) return false;
        const auto& list = entries->second;
        const auto after = std::upper_bound(list.begin(), list.end(), from, [](long at, const auto& e) { return at < e.first; });
        return after != list.begin() && std::prev(after)->second >= to;
    }

private:
    std::map<int, std::vector<std::pair<long, long>>> m_byCode;
};

// The findings a reply keeps, offered by priority (spelling, then grammar, then style): one per
// stretch, the first offered winning; none the request ignores; at most `cap`. Kept stretches
// never overlap (and are never empty), so in a map by start only the one before a new
// stretch's end can overlap it. Past the cap the last kept one by position goes, and from its
// start on the text counts as not checked.
class Taken {
public:
    static constexpr size_t kAllChecked = static_cast<size_t>(-1);

    Taken(const TextScan& scan, const IgnoreIndex& ignore, size_t cap) : m_scan(scan), m_ignore(ignore), m_cap(cap) {}

    // False when the finding starts where the text is not checked: a rule in text order stops.
    bool offer(RuleTable::Finding&& f) {
        if (f.from >= m_unchecked) return false;
        if (f.to > m_unchecked || overlaps(f) ||
            m_ignore.holds(static_cast<int>(f.code), static_cast<long>(m_scan.utf16(f.from)), static_cast<long>(m_scan.utf16(f.to))))
            return true;
        const size_t start = f.from;
        m_byStart.emplace(start, std::move(f));
        if (m_byStart.size() > m_cap) {
            const auto last = std::prev(m_byStart.end());
            m_unchecked = last->first;
            m_byStart.erase(last);
        }
        return start < m_unchecked;
    }

    const std::map<size_t, RuleTable::Finding>& inTextOrder() const { return m_byStart; }
    // The byte where the part not checked starts, or kAllChecked.
    size_t unchecked() const { return m_unchecked; }

private:
    bool overlaps(const RuleTable::Finding& f) const {
        const auto after = m_byStart.lower_bound(f.to);
        return after != m_byStart.begin() && std::prev(after)->second.to > f.from;
    }

    const TextScan& m_scan;
    const IgnoreIndex& m_ignore;
    size_t m_cap;
    size_t m_unchecked = kAllChecked;
    std::map<size_t, RuleTable::Finding> m_byStart;
};

}  // namespace

void TextChecker::misspellings(const TextScan& scan, const std::set<std::string>& userWords, const RuleTable::Sink& take) const {
    std::map<std::string, std::vector<std::string>> suggested;  // each distinct word once
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string w = TextScan::plainApostrophes(words[i].text);
        if (!checkable(w) || userWords.count(words[i].text) || userWords.count(w) || m_spelling.correct(w)) continue;
        RuleTable::Finding f{words[i].from, words[i].to, i, i, words[i].text, "spelling", RuleTable::Spelling, {}, {}};
        auto known = suggested.find(w);
        if (known == suggested.end() && suggested.size() < m_maxSuggested && w.size() <= kMaxSuggestedBytes)
            known = suggested.emplace(w, m_spelling.suggestions(w, 5)).first;
        if (known != suggested.end()) f.replacements = known->second;
        if (f.replacements.empty()) f.alert = "Not in the dictionary";
        if (!take(std::move(f))) return;
    }
}

nlohmann::json TextChecker::check(const std::string& text, const std::set<std::string>& userWords,
                                  const std::vector<Ignore>& ignore) const {
    const TextScan scan(text);
    const IgnoreIndex ignored(ignore);
    Taken taken(scan, ignored, m_maxCorrections);
    const RuleTable::Sink take = [&taken](RuleTable::Finding&& f) { return taken.offer(std::move(f)); };
    misspellings(scan, userWords, take);
    m_rules.find(scan, take);

    WritingReview::Tally tally;
    nlohmann::json corrections = nlohmann::json::array();
    for (const auto& [start, found] : taken.inTextOrder()) {
        const RuleTable::Finding* f = &found;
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
    const auto& words = scan.words();
    const auto rest = std::lower_bound(words.begin(), words.end(), taken.unchecked(),
                                       [](const TextScan::Word& w, size_t at) { return w.from < at; });
    if (rest != words.end()) {
        nlohmann::json alert = {{"replace", nullptr}, {"alert", kNotChecked}, {"type", "spelling"},
                                {"explanationCode", RuleTable::codeText(RuleTable::Spelling)}, {"score", 1.0}};
        corrections.push_back({{"indexes", nlohmann::json::array({rest - words.begin()})},
                               {"fromPos", scan.utf16(rest->from)},
                               {"toPos", scan.utf16(words.back().to)},
                               {"word", rest->text},
                               {"suggestions", nlohmann::json::array({std::move(alert)})}});
    }
    return {{"corrections", corrections}, {"info", {{"writingReview", WritingReview::of(scan, tally)}}}};
}

}  // namespace services
