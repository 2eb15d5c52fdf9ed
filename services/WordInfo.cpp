/*
 * Collects synonyms, example phrases and verb prepositions for a word from WordNet and returns
 * them as JSON. lookup() normalises the word, finds its base forms in each part of speech, walks
 * the synsets of each base and passes their words, glosses and verb frames to Collector objects,
 * which drop repeats and limit the lists. The helpers that call the library take no lock
 * themselves, so they must run while the caller holds wordnetLock(). An object of this class must
 * exist before lookups, since its constructor opens the data.
 */
#include "services/WordInfo.hpp"

#include <wn.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace services {

namespace {

// The WordNet library keeps its results in static buffers and open files of its own, shared
// by the whole process whatever object calls it, so every call goes through this one lock.
std::mutex& wordnetLock() {
    // Being local, it is created on first use, and the language makes that creation thread-safe.
    static std::mutex lock;
    return lock;
}

constexpr size_t kMaxWordBytes = 64;  // the library copies words into fixed buffers
constexpr size_t kMaxList = 25;

// An ordered list without repeats, capped at kMaxList; what arrives first stays. Words in m_skip
// are left out, so a word is not offered as its own synonym.
class Collector {
public:
    explicit Collector(std::vector<std::string> skip) : m_skip(std::move(skip)) {}
    void add(std::string w) {
        // Underscores and markers go before the comparisons below, otherwise "ice_cream" would not
        // match a skipped "ice cream".
        std::replace(w.begin(), w.end(), '_', ' ');
        // Adjectives may carry a position marker: "laughing(a)", "galore(ip)".
        if (const size_t mark = w.find('('); mark != std::string::npos && mark > 0 && w.back() == ')') w.erase(mark);
        if (m_items.size() >= kMaxList || std::find(m_skip.begin(), m_skip.end(), w) != m_skip.end()) return;
        if (std::find(m_items.begin(), m_items.end(), w) == m_items.end()) m_items.push_back(std::move(w));
    }
    bool empty() const { return m_items.empty(); }
    const std::vector<std::string>& items() const { return m_items; }

private:
    std::vector<std::string> m_skip;
    std::vector<std::string> m_items;
};

// The base forms of a word in one part of speech: the word itself when WordNet has it, then
// what the morphology gives ("geese" -> "goose").
std::vector<std::string> baseForms(const std::string& word, int pos) {
    std::vector<std::string> out;
    // The library takes a char*, so it gets a writable, terminated copy.
    std::vector<char> buf(word.begin(), word.end());
    buf.push_back('\0');
    if (is_defined(buf.data(), pos)) out.push_back(word);
    // The first call passes the word and later ones null to fetch further bases. The position is
    // kept inside the library, so no other call to morphstr may come between.
    for (char* m = morphstr(buf.data(), pos); m; m = morphstr(nullptr, pos)) {
        // Copied at once, because the next call may reuse the buffer.
        std::string base = m;
        if (std::find(out.begin(), out.end(), base) == out.end()) out.push_back(base);
    }
    return out;
}

template <typename Fn>
void eachSynset(const std::string& base, int pos, int search, Fn fn) {
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    SynsetPtr list = findtheinfo_ds(buf.data(), pos, search, ALLSENSES);
    for (SynsetPtr s = list; s; s = s->nextss) fn(s);
    // Frees the whole list after the walk, so fn must copy what it wants to keep, as
    // Collector::add does.
    if (list) free_syns(list);
}

// Takes the text between pairs of double quotes: a gloss such as: move fast; "he ran" gives: he
// ran. Empty quotes are passed over, and a quote without a partner ends the search.
void quotedExamples(const char* gloss, Collector& out) {
    if (!gloss) return;
    const std::string g = gloss;
    for (size_t open = g.find('"'); open != std::string::npos;) {
        const size_t close = g.find('"', open + 1);
        if (close == std::string::npos) break;
        if (close > open + 1) out.add(g.substr(open + 1, close - open - 1));
        open = g.find('"', close + 1);
    }
}

constexpr const char* kPrepositions[] = {"to", "on", "from", "with", "of", "at", "for", "in", "into", "about",
                                         "against", "over", "by", "upon", "as", "out", "off", "up"};

// "Somebody ----s something to somebody" gives "to".
void framePrepositions(SynsetPtr s, Collector& out) {
    for (int i = 0; i < s->fcount; ++i) {
        const int id = s->frmid[i];
        // Keeps the index inside the library's table of frames.
        if (id <= 0 || id > NUMFRAMES) continue;
        const std::string frame = frametext[id];  // entry 0 is empty
        size_t at = frame.find("----s");
        if (at == std::string::npos) continue;
        // Starts just behind the five characters of "----s" and compares whole words, so "into" is
        // not taken for "in".
        for (size_t p = at + 5; p < frame.size();) {
            while (p < frame.size() && frame[p] == ' ') ++p;
            const size_t end = std::min(frame.find(' ', p), frame.size());
            const std::string token = frame.substr(p, end - p);
            if (token == "to" && frame.compare(end, 11, " INFINITIVE") == 0) break;  // "to" of an infinitive
            for (const char* prep : kPrepositions)
                if (token == prep) out.add(token);
            p = end;
        }
    }
}

// Expects the lowered key with underscores for spaces. Any other byte, such as those of an
// accented letter, makes the word unfit for a look-up.
bool lookupable(const std::string& w) {
    if (w.empty() || w.size() > kMaxWordBytes) return false;
    return std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'' || c == '-' || c == '.' || c == '_';
    });
}

}  // namespace

WordInfo::WordInfo() {
    std::lock_guard lock(wordnetLock());
    if (wninit() != 0) throw std::runtime_error("the WordNet data cannot be opened");
}

nlohmann::json WordInfo::lookup(const std::string& word) const {
    std::string key;
    for (char c : word) key += c == ' ' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    nlohmann::json info = {{"word", word}, {"usage", nlohmann::json::object()}};
    // A refused word still gets a well-formed answer with "word" and an empty "usage".
    if (!lookupable(key)) return info;

    // The word as typed and as WordNet would show it: "Ice Cream" skips both "Ice Cream" and "ice
    // cream".
    std::vector<std::string> self = {word, key};
    std::replace(self[1].begin(), self[1].end(), '_', ' ');
    Collector thesaurus(self), adj(self), adv(self), samples({}), verbPreps({});
    {
        // Held over the whole walk, since the synsets and the morphology depend on library state;
        // released before the JSON is built.
        std::lock_guard lock(wordnetLock());
        for (int pos : {NOUN, VERB, ADJ, ADV}) {
            for (const std::string& base : baseForms(key, pos)) {
                eachSynset(base, pos, SYNS, [&](SynsetPtr s) {
                    for (int i = 0; i < s->wcount; ++i) {
                        // Nouns and verbs share one list, and nouns come first, so they can use up
                        // its places.
                        if (pos == NOUN || pos == VERB) thesaurus.add(s->words[i]);
                        else if (pos == ADJ) adj.add(s->words[i]);
                        else adv.add(s->words[i]);
                    }
                    quotedExamples(s->defn, samples);
                    if (pos == VERB) framePrepositions(s, verbPreps);
                });
                if (pos == ADJ) {
                    // Adjectives "similar to" this one's senses.
                    eachSynset(base, ADJ, SIMPTR, [&](SynsetPtr s) {
                        // In a pointer search the related synsets hang on ptrlist, while s itself
                        // is the sense they belong to.
                        for (SynsetPtr p = s->ptrlist; p; p = p->nextss)
                            for (int i = 0; i < p->wcount; ++i) adj.add(p->words[i]);
                    });
                }
            }
        }
    }
    // Lists that stayed empty get no key, so readers must test for it.
    if (!thesaurus.empty()) info["thesaurus"] = thesaurus.items();
    if (!adj.empty()) info["adj"] = adj.items();
    if (!adv.empty()) info["adv"] = adv.items();
    if (!samples.empty()) info["usage"]["samples"] = samples.items();
    if (!verbPreps.empty()) info["usage"]["prep"] = {{"verb", verbPreps.items()}};
    return info;
}

}  // namespace services
