#include "services/SpellChecker.hpp"

#include "services/TextScan.hpp"

#include <hunspell.hxx>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace services {

namespace {

constexpr const char* kAff = "/usr/share/hunspell/en_US.aff";
constexpr const char* kDic = "/usr/share/hunspell/en_US.dic";

// How much one unit of slip cost and one place down Hunspell's own list weigh against the
// commonness scale (tuned on the benchmark's list).
constexpr double kSlipWeight = 6.0;
constexpr double kOrderWeight = 0.3;

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

}  // namespace

SpellChecker::SpellChecker() {
    if (!std::filesystem::exists(kAff) || !std::filesystem::exists(kDic))
        throw std::runtime_error("the en_US Hunspell dictionary is not installed");
    m_hunspell = std::make_unique<Hunspell>(kAff, kDic);
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::correct(const std::string& word) const {
    std::lock_guard lock(m_mutex);
    return m_hunspell->spell(word);
}

std::vector<std::string> SpellChecker::rawSuggestions(const std::string& word) const {
    std::lock_guard lock(m_mutex);
    return m_hunspell->suggest(word);
}

double SpellChecker::slipCost(const std::string& typedWord, const std::string& meantWord) {
    const std::string a = TextScan::lower(typedWord), b = TextScan::lower(meantWord);
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<double>> d(n + 1, std::vector<double>(m + 1, 0.0));
    // People drop letters more often than they add them, above all one of a doubled pair
    // ("ocured") or a vowel, and they put one vowel for another or swap two neighbours; a
    // letter too many is a rarer slip unless it doubles its neighbour ("comming").
    auto doubled = [](const std::string& s, size_t i) {
        return (i > 0 && s[i - 1] == s[i]) || (i + 1 < s.size() && s[i + 1] == s[i]);
    };
    auto extra = [&](size_t i) { return doubled(a, i) ? 0.6 : 1.3; };  // a letter typed too many
    auto missing = [&](size_t j) {  // a letter of the word left out
        const char c = b[j];
        if (c == '\'' || c == '-') return 0.3;
        if (doubled(b, j)) return 0.4;
        return isVowel(c) ? 0.6 : 0.8;
    };
    for (size_t i = 1; i <= n; ++i) d[i][0] = d[i - 1][0] + extra(i - 1);
    for (size_t j = 1; j <= m; ++j) d[0][j] = d[0][j - 1] + missing(j - 1);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const char x = a[i - 1], y = b[j - 1];
            const double sub = x == y ? 0.0 : (isVowel(x) && isVowel(y)) ? 0.6 : 1.0;
            double best = std::min({d[i - 1][j - 1] + sub, d[i - 1][j] + extra(i - 1), d[i][j - 1] + missing(j - 1)});
            if (i > 1 && j > 1 && x == b[j - 2] && a[i - 2] == y && x != y) best = std::min(best, d[i - 2][j - 2] + 0.6);
            d[i][j] = best;
        }
    }
    return d[n][m];
}

std::vector<std::string> SpellChecker::suggestions(const std::string& word, size_t max) const {
    std::vector<std::string> out = ranked(word);
    if (out.size() > max) out.resize(max);
    return out;
}

std::vector<std::string> SpellChecker::ranked(const std::string& word) const {
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_memo.find(word); it != m_memo.end()) return it->second;
    }
    std::vector<std::string> raw = rawSuggestions(word);
    struct Ranked {
        std::string text;
        double score;
        size_t order;
    };
    std::vector<Ranked> scored;
    const bool typedLower = !word.empty() && !(word[0] >= 'A' && word[0] <= 'Z');
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& s = raw[i];
        double score = m_frequency.commonness(s) - kSlipWeight * slipCost(word, s) -
                       kOrderWeight * static_cast<double>(i);
        if (s.find(' ') != std::string::npos || s.find('-') != std::string::npos) score -= 3.0;
        // A name offered for a word typed in lower case is seldom what was meant.
        if (typedLower && !s.empty() && s[0] >= 'A' && s[0] <= 'Z') score -= 2.0;
        scored.push_back({s, score, i});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Ranked& x, const Ranked& y) { return x.score > y.score; });
    std::vector<std::string> out;
    for (const Ranked& r : scored) out.push_back(r.text);
    std::lock_guard lock(m_mutex);
    if (m_memo.size() >= kMemoSize) m_memo.clear();
    m_memo.emplace(word, out);
    return out;
}

}  // namespace services
