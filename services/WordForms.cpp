/*
 * Builds an in-memory index of dictionary forms and answers which of them may lie close to a typed
 * word. The constructor reads two word files, records the four-letter runs it meets, and stores
 * hashes of each form and of the form less one letter in one sorted array. near() then looks up
 * the word and its variants, most of them made beforehand by oneEditAway(), and collects form
 * numbers, which are positions in m_forms. Both sides must hash lower-case text, because add()
 * lowers its keys while lookup() takes its key as given.
 */
#include "services/WordForms.hpp"

#include "services/TextScan.hpp"

#include <algorithm>
#include <fstream>

namespace services {

namespace {

constexpr const char* kWordList = "/usr/share/dict/american-english";
constexpr const char* kHunspellStems = "/usr/share/hunspell/en_US.dic";

uint32_t hashOf(std::string_view key) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The high half is kept because it becomes the upper 32 bits of an index entry, leaving the
    // lower 32 for the form's number.
    return static_cast<uint32_t>(h >> 32);
}

// Letters as 1..26, the apostrophe 27, a word's end 0: four of them make one code.
unsigned letterCode(char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned>(c - 'a' + 1) : c == '\'' ? 27u : 0u; }
// The base of the number that four codes make, so the table of runs needs 28^4 = 614656 entries.
constexpr unsigned kCodes = 28;

// Calls f with the code of each run of four, ends included. "cat" gives 0,3,1,20, which is 2400,
// and 3,1,20,0, which is 67200. A one-letter word has no run at all, so plausible() accepts it.
template <typename F>
void eachFourLetters(std::string_view word, F&& f) {
    // The word with an end on each side: "^cat^" gives "^cat" and "cat^".
    const size_t n = word.size() + 2;
    auto at = [&](size_t i) { return i == 0 || i == n - 1 ? 0u : letterCode(word[i - 1]); };
    for (size_t i = 0; i + 3 < n; ++i) f(((at(i) * kCodes + at(i + 1)) * kCodes + at(i + 2)) * kCodes + at(i + 3));
}

// Refuses empty words, digits, hyphens and accented letters. What passes has, once lowered, a code
// of its own for each character, so code 0 stays reserved for the ends.
bool plainWord(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
    });
}

}  // namespace

WordForms::WordForms() : m_fourLetters(kCodes * kCodes * kCodes * kCodes) {
    std::vector<std::string> forms;
    {
        // The list's possessives ("Aaron's") are one apostrophe from their word, which the
        // one-edit pass tries anyway.
        std::ifstream in(kWordList);
        for (std::string w; std::getline(in, w);) {
            if (!w.empty() && w.back() == '\r') w.pop_back();
            if (!plainWord(w)) continue;
            // Done before the possessive test below, so the runs of "'s" endings count as seen
            // although those forms are not indexed.
            addFourLetters(TextScan::lower(w));
            if (!(w.size() > 2 && w.compare(w.size() - 2, 2, "'s") == 0)) forms.push_back(std::move(w));
        }
    }
    {
        // "stem/FLAGS" a line after the count; the flags' derived forms are left to Hunspell,
        // and "!" marks a word never to suggest.
        std::ifstream in(kHunspellStems);
        std::string line;
        // Drops the count line, which is not a word.
        std::getline(in, line);
        while (std::getline(in, line)) {
            const size_t slash = line.find('/');
            // Without a slash, find() gives npos and substr() takes the whole line.
            std::string w = line.substr(0, slash);
            if (!plainWord(w)) continue;
            if (slash != std::string::npos && line.find('!', slash) != std::string::npos) {
                m_unsuggested.push_back(TextScan::lower(w));
                continue;
            }
            addFourLetters(TextScan::lower(w));
            forms.push_back(std::move(w));
        }
    }
    // unsuggested() uses a binary search, which needs this order.
    std::sort(m_unsuggested.begin(), m_unsuggested.end());
    std::sort(forms.begin(), forms.end());
    // A word found in both files must get a single number.
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    // A form of n letters makes n + 1 entries, so ten each fits nine-letter words; longer ones
    // merely make the array grow.
    m_index.reserve(forms.size() * 10);
    for (std::string& f : forms) add(std::move(f));
    // Sorted by one counting pass over the hashes' top bits, then each small bucket by itself.
    const std::vector<uint64_t> keys = std::move(m_index);
    const auto bucketOf = [](uint64_t key) { return static_cast<size_t>(key >> (64 - kBucketBits)); };
    // One slot more than there are buckets. Counts go in one place to the right, so the running
    // sum leaves the start of bucket b in slot b and its end in slot b + 1.
    m_buckets.assign((size_t{1} << kBucketBits) + 1, 0);
    for (uint64_t k : keys) ++m_buckets[bucketOf(k) + 1];
    for (size_t b = 1; b < m_buckets.size(); ++b) m_buckets[b] += m_buckets[b - 1];
    // A separate set of write positions, since m_buckets must keep the starts for lookup().
    std::vector<uint32_t> next(m_buckets.begin(), m_buckets.end() - 1);
    m_index.assign(keys.size(), 0);
    for (uint64_t k : keys) m_index[next[bucketOf(k)]++] = k;
    // Buckets follow the hashes' top bits, so sorting inside them puts the whole array in order.
    for (size_t b = 0; b + 1 < m_buckets.size(); ++b) std::sort(m_index.begin() + m_buckets[b], m_index.begin() + m_buckets[b + 1]);
}

void WordForms::addFourLetters(std::string_view word) {
    eachFourLetters(word, [&](unsigned code) { m_fourLetters[code] = true; });
}

bool WordForms::plausible(std::string_view word) const {
    bool seen = true;
    eachFourLetters(word, [&](unsigned code) { seen = seen && m_fourLetters[code]; });
    return seen;
}

bool WordForms::unsuggested(std::string_view lowered) const {
    return std::binary_search(m_unsuggested.begin(), m_unsuggested.end(), lowered);
}

// "cat" is entered under "cat", "at", "ct" and "ca". A double letter enters the same key twice
// ("bee" gives "be" two times), which near() evens out.
void WordForms::add(std::string form) {
    const auto id = static_cast<uint64_t>(m_forms.size());
    // Taken before the form is moved away in the next step.
    const std::string key = TextScan::lower(form);
    m_forms.push_back(std::move(form));
    m_index.push_back(static_cast<uint64_t>(hashOf(key)) << 32 | id);
    std::string less;
    for (size_t i = 0; i < key.size(); ++i) {
        less.assign(key, 0, i).append(key, i + 1);
        m_index.push_back(static_cast<uint64_t>(hashOf(less)) << 32 | id);
    }
}

std::vector<std::string> WordForms::oneEditAway(std::string_view word) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> out;
    const size_t n = word.size();
    // Room for the strings before repeats are dropped. Five letters give 5 shortened, 4 swapped,
    // 125 replaced, 156 with a letter added and 4 with an apostrophe: 294, against 297 reserved.
    out.reserve(54 * n + 27);
    std::string w(word);
    for (size_t i = 0; i < n; ++i) out.push_back(std::string(word.substr(0, i)).append(word.substr(i + 1)));
    for (size_t i = 0; i + 1 < n; ++i) {
        // Swapping equal neighbours would give back the word itself, which is no edit.
        if (w[i] == w[i + 1]) continue;
        std::swap(w[i], w[i + 1]);
        out.push_back(w);
        std::swap(w[i], w[i + 1]);
    }
    for (size_t i = 0; i < n; ++i) {
        const char was = w[i];
        for (char c : kLetters) {
            if (c == was) continue;
            w[i] = c;
            out.push_back(w);
        }
        w[i] = was;
    }
    for (size_t i = 0; i <= n; ++i) {
        for (char c : kLetters) out.push_back(std::string(word.substr(0, i)).append(1, c).append(word.substr(i)));
        if (i > 0 && i < n) out.push_back(std::string(word.substr(0, i)).append(1, '\'').append(word.substr(i)));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void WordForms::lookup(std::string_view key, std::vector<uint32_t>& found) const {
    if (m_index.empty()) return;
    // With the low half zero this sorts at or before any entry with the same hash, so lower_bound
    // lands on the first of them. Only hashes are compared, so a collision can bring in an
    // unrelated form.
    const uint64_t h = static_cast<uint64_t>(hashOf(key)) << 32;
    const size_t bucket = h >> (64 - kBucketBits);
    const auto end = m_index.begin() + m_buckets[bucket + 1];
    for (auto it = std::lower_bound(m_index.begin() + m_buckets[bucket], end, h); it != end && (*it & ~0xFFFFFFFFull) == h; ++it)
        found.push_back(static_cast<uint32_t>(*it));
}

std::vector<std::string_view> WordForms::near(std::string_view word, const std::vector<std::string>& oneEdit) const {
    // Keys are the forms and the forms less a letter. The word, its one-edit strings and the
    // word less two letters, looked up among them, reach every form two edits away except by
    // two replacements or swaps, the rarest of such slips.
    std::vector<uint32_t> found;
    lookup(word, found);
    for (const std::string& e : oneEdit) lookup(e, found);
    std::string less;
    for (size_t i = 0; i < word.size(); ++i) {
        // Each pair of positions is left out once: seven letters make 21 look-ups.
        for (size_t j = i + 1; j < word.size(); ++j) {
            less.assign(word.substr(0, i)).append(word.substr(i + 1, j - i - 1)).append(word.substr(j + 1));
            lookup(less, found);
        }
    }
    std::sort(found.begin(), found.end());
    // One form is often reached by several keys.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string_view> out;
    out.reserve(found.size());
    // The views point into m_forms, so they are valid only as long as this object.
    for (uint32_t id : found) out.emplace_back(m_forms[id]);
    return out;
}

}  // namespace services
