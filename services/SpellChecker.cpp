#include "services/SpellChecker.hpp"

#include "services/TextScan.hpp"

#include <hunspell.hxx>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace services {

namespace {

constexpr const char* kAff = "/usr/share/hunspell/en_US.aff";
constexpr const char* kDic = "/usr/share/hunspell/en_US.dic";
constexpr const char* kAccentedWords = LEXIQUILL_SERVICES_DATA "/accented-words.txt";

// How much one unit of slip cost and one place down Hunspell's own list weigh against the
// commonness scale (tuned on the benchmark's list).
constexpr double kSlipWeight = 6.0;
constexpr double kOrderWeight = 0.3;
// A form from the index costing more than two plain edits is no likely slip.
constexpr double kMaxSlipCost = 2.6;
// How much rarer than its stem an inflected form ranks.
constexpr double kInflectionCost = 2.0;

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// A suggestion with a capital first letter when the typed word has one.
std::string casedLike(std::string s, bool capital) {
    if (capital && !s.empty() && isLower(s[0])) s[0] = static_cast<char>(s[0] - 32);
    return s;
}

// A word of a two-word suggestion ("a lot"): one letter only for "a" and "I".
bool splitPart(const std::string& part) { return part.size() > 1 || part == "a" || part == "A" || part == "I"; }

std::vector<std::string> firstOf(std::vector<std::string> list, size_t max) {
    if (list.size() > max) list.resize(max);
    return list;
}

}  // namespace

}  // namespace services

// Hunspell bounds the passes of its search (a quarter of a second or so each) by clock(), which
// the C library counts as the CPU time of the whole process: with instances searching on several
// threads, each search is charged the others' time too and stops early, so one user's list would
// depend on what the others are checking. This definition takes the place of the C library's in
// every program that links the checker: the CPU time of the calling thread, which is what clock()
// measures in a program of one thread. Nothing else in these programs reads clock().
extern "C" clock_t clock() noexcept {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return static_cast<clock_t>(-1);
    return static_cast<clock_t>(t.tv_sec) * CLOCKS_PER_SEC +
           static_cast<clock_t>(t.tv_nsec / (1000000000 / CLOCKS_PER_SEC));
}

namespace services {

SpellChecker::SpellChecker(size_t instances)
    : SpellChecker(instances, std::async(std::launch::async, [] { return WordForms(); })) {}

SpellChecker::SpellChecker(size_t instances, std::future<WordForms> forms)
    : m_forms(forms.get()), m_accents(kAccentedWords), m_maxInstances(std::clamp<size_t>(instances, 1, kMaxInstances)) {
    if (!std::filesystem::exists(kAff) || !std::filesystem::exists(kDic))
        throw std::runtime_error("the en_US Hunspell dictionary is not installed");
    m_instances.push_back(std::make_unique<Hunspell>(kAff, kDic));
    m_free.push_back(m_instances.back().get());
}

SpellChecker::~SpellChecker() = default;

// --- instances ---

Hunspell* SpellChecker::take() const {
    std::unique_lock lock(m_poolMutex);
    const uint64_t ticket = m_nextTicket++;
    m_poolChanged.wait(lock, [&] {
        return ticket == m_serving && (!m_free.empty() || m_instances.size() + m_making < m_maxInstances);
    });
    ++m_serving;
    if (!m_free.empty()) {
        Hunspell* h = m_free.back();
        m_free.pop_back();
        lock.unlock();
        m_poolChanged.notify_all();  // the next ticket's turn
        return h;
    }
    ++m_making;
    lock.unlock();
    m_poolChanged.notify_all();
    std::unique_ptr<Hunspell> made;
    try {
        made = std::make_unique<Hunspell>(kAff, kDic);
    } catch (...) {
        lock.lock();
        --m_making;
        lock.unlock();
        m_poolChanged.notify_all();
        throw;
    }
    lock.lock();
    --m_making;
    m_instances.push_back(std::move(made));
    return m_instances.back().get();
}

void SpellChecker::giveBack(Hunspell* hunspell) const {
    {
        std::lock_guard lock(m_poolMutex);
        m_free.push_back(hunspell);
    }
    m_poolChanged.notify_all();
}

size_t SpellChecker::instances() const {
    std::lock_guard lock(m_poolMutex);
    return m_instances.size();
}

SpellChecker::Session SpellChecker::session(std::chrono::steady_clock::duration budget) const {
    return Session(*this, take(), budget);
}

SpellChecker::Session::Session(const SpellChecker& owner, Hunspell* hunspell, std::chrono::steady_clock::duration budget)
    : m_owner(&owner), m_hunspell(hunspell), m_left(budget) {}

SpellChecker::Session::Session(Session&& other) noexcept
    : m_owner(other.m_owner), m_hunspell(std::exchange(other.m_hunspell, nullptr)), m_left(other.m_left) {}

SpellChecker::Session::~Session() {
    if (m_hunspell) m_owner->giveBack(m_hunspell);
}

bool SpellChecker::Session::correct(const std::string& word) const { return m_owner->correct(*m_hunspell, word); }

std::optional<std::vector<std::string>> SpellChecker::Session::suggestions(const std::string& word, size_t max) {
    if (auto known = m_owner->remembered(word)) return firstOf(std::move(*known), max);
    if (!timeLeft()) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> list = m_owner->ranked(*m_hunspell, word);
    m_left -= std::chrono::steady_clock::now() - start;
    {
        std::lock_guard lock(m_owner->m_memoMutex);
        if (m_owner->m_memo.size() >= kMemoSize) m_owner->m_memo.clear();
        m_owner->m_memo.emplace(word, list);
    }
    return firstOf(std::move(list), max);
}

bool SpellChecker::correct(const std::string& word) const { return session().correct(word); }

std::vector<std::string> SpellChecker::suggestions(const std::string& word, size_t max) const {
    return session().suggestions(word, max).value_or(std::vector<std::string>{});
}

std::vector<std::string> SpellChecker::rawSuggestions(const std::string& word) const {
    return session().m_hunspell->suggest(word);
}

std::optional<std::vector<std::string>> SpellChecker::remembered(const std::string& word) const {
    std::lock_guard lock(m_memoMutex);
    if (auto it = m_memo.find(word); it != m_memo.end()) return it->second;
    return std::nullopt;
}

// --- spelling ---

bool SpellChecker::correct(Hunspell& hunspell, const std::string& word) const {
    if (hunspell.spell(word) || m_accents.listed(word)) return true;
    if (!Accents::any(word)) return false;
    const std::string plain = Accents::fold(word);
    return plain != word && hunspell.spell(plain);
}

double SpellChecker::slipCost(const std::string& typedWord, const std::string& meantWord) {
    const std::string a = TextScan::lower(typedWord), b = TextScan::lower(meantWord);
    const size_t n = a.size(), m = b.size();
    std::vector<double> cells((n + 1) * (m + 1), 0.0);
    auto d = [&](size_t i, size_t j) -> double& { return cells[i * (m + 1) + j]; };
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
    for (size_t i = 1; i <= n; ++i) d(i, 0) = d(i - 1, 0) + extra(i - 1);
    for (size_t j = 1; j <= m; ++j) d(0, j) = d(0, j - 1) + missing(j - 1);
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const char x = a[i - 1], y = b[j - 1];
            const double sub = x == y ? 0.0 : (isVowel(x) && isVowel(y)) ? 0.6 : 1.0;
            double best = std::min({d(i - 1, j - 1) + sub, d(i - 1, j) + extra(i - 1), d(i, j - 1) + missing(j - 1)});
            if (i > 1 && j > 1 && x == b[j - 2] && a[i - 2] == y && x != y) best = std::min(best, d(i - 2, j - 2) + 0.6);
            d(i, j) = best;
        }
    }
    return d(n, m);
}

std::vector<std::string> SpellChecker::ranked(Hunspell& hunspell, const std::string& word) const {
    // A word with accents is corrected as its plain letters, and its accents go back on the
    // letters the suggestion keeps; a listed accented word spelt with plain letters comes first.
    if (word.empty()) return {};
    const std::string plain = Accents::fold(word);
    std::vector<std::string> out;
    if (const std::string* listed = m_accents.listedFor(plain); listed && *listed != word)
        out.push_back(casedLike(*listed, isUpper(word[0])));
    for (const std::string& s : rankedPlain(hunspell, plain)) {
        std::string back = plain == word ? s : Accents::restore(word, s);
        if (std::find(out.begin(), out.end(), back) == out.end()) out.push_back(std::move(back));
    }
    return out;
}

bool SpellChecker::suggestable(const std::string& word, const std::vector<std::string>& stems) const {
    if (m_forms.unsuggested(TextScan::lower(word))) return false;
    for (const std::string& stem : stems)
        if (m_forms.unsuggested(TextScan::lower(stem))) return false;
    return true;
}

std::vector<std::string> SpellChecker::rankedPlain(Hunspell& hunspell, const std::string& word) const {
    if (word.empty()) return {};
    std::vector<std::string> found;
    std::unordered_set<std::string> tried;
    const bool capital = isUpper(word[0]);
    auto cased = [capital](std::string s) { return casedLike(std::move(s), capital); };
    if (!Accents::any(word)) {
        const std::string lower = TextScan::lower(word);
        const std::vector<std::string> oneEdit = WordForms::oneEditAway(lower);
        if (word.size() <= kMaxEditLetters) {
            for (const std::string& e : oneEdit) {
                std::string s = cased(e);
                if (m_forms.plausible(e) && hunspell.spell(s)) found.push_back(s);
                else if (const std::string* listed = m_accents.listedFor(e)) found.push_back(cased(*listed));  // "Saoo": "São"
                tried.insert(std::move(s));
            }
            for (size_t i = 1; i < word.size(); ++i) {
                const std::string left = word.substr(0, i), right = word.substr(i);
                if (splitPart(left) && splitPart(right) && hunspell.spell(left) && hunspell.spell(right) &&
                    suggestable(left, hunspell.stem(left)) && suggestable(right, hunspell.stem(right)))
                    found.push_back(left + " " + right);
            }
        }
        for (std::string_view form : m_forms.near(lower, oneEdit)) {
            std::string s = cased(std::string(form));
            if (!tried.insert(s).second || s == word || slipCost(word, s) > kMaxSlipCost) continue;
            if (hunspell.spell(s)) found.push_back(std::move(s));
        }
    }
    const bool fromEdits = !found.empty();
    if (!fromEdits) found = hunspell.suggest(word);

    struct Ranked {
        std::string text;
        double score;
    };
    std::vector<Ranked> scored;
    for (size_t i = 0; i < found.size(); ++i) {
        std::string& s = found[i];
        const bool oneWord = s.find(' ') == std::string::npos;
        const std::vector<std::string> stems = oneWord ? hunspell.stem(s) : std::vector<std::string>{};
        if (oneWord && !suggestable(s, stems)) continue;
        // WordNet counts lemmas: "happened" and "tomatoes" are about as common as their stems.
        double common = m_frequency.commonness(s);
        for (const std::string& stem : stems) common = std::max(common, m_frequency.commonness(stem) - kInflectionCost);
        double score = common - kSlipWeight * slipCost(word, Accents::fold(s));  // a listed word by its plain letters
        if (!fromEdits) score -= kOrderWeight * static_cast<double>(i);  // Hunspell's order
        if (!oneWord || s.find('-') != std::string::npos) score -= 3.0;
        // A name offered for a word typed in lower case is seldom what was meant.
        if (!capital && !s.empty() && isUpper(s[0])) score -= 2.0;
        scored.push_back({std::move(s), score});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Ranked& x, const Ranked& y) { return x.score > y.score; });
    std::vector<std::string> out;
    out.reserve(scored.size());
    for (Ranked& r : scored) out.push_back(std::move(r.text));
    return out;
}

}  // namespace services
