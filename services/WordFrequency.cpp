/*
 * Gives words a commonness score by adding up evidence from several files into one map. The
 * constructor first adds logarithms of tag counts, then a fixed bonus for each list a word is on,
 * and last raises listed function words to a minimum. That last step must stay last, because
 * bonuses added after it would pile on top of the minimum. A file that cannot be opened adds
 * nothing.
 */
#include "services/WordFrequency.hpp"

#include "services/TextScan.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace services {

namespace {

// cntlist.rev: "lemma%sense-key-rest sense-number tag-count" per line.
std::unordered_map<std::string, double> concordanceCounts(const char* path) {
    std::unordered_map<std::string, double> counts;
    std::ifstream in(path);
    std::string key;
    int sense = 0;
    double tags = 0;
    while (in >> key >> sense >> tags) {
        const auto pct = key.find('%');
        if (pct == std::string::npos) continue;
        std::string lemma = key.substr(0, pct);
        for (char& c : lemma)
            if (c == '_') c = ' ';
        // Sums over all senses of a lemma: tags of 5 and 3 give 8, which later scores log1p(8),
        // about 2.2.
        counts[lemma] += tags;
    }
    return counts;
}

}  // namespace

WordFrequency::WordFrequency() {
    addCounts(concordanceCounts("/usr/share/wordnet/cntlist.rev"), 1.0);
    // A word on both lists collects 3.0, one on the full list alone 1.0.
    addList("/usr/share/dict/american-english-small", 2.0);
    addList("/usr/share/dict/american-english", 1.0);
    // About as common as the commonest verbs WordNet counts ("have", "tell").
    addFloor(LEXIQUILL_SERVICES_DATA "/function-words.txt", 8.0);
}

void WordFrequency::addCounts(const std::unordered_map<std::string, double>& counts, double weight) {
    for (const auto& [w, n] : counts) m_score[w] += weight * std::log1p(n);
}

void WordFrequency::addList(const std::string& file, double bonus) {
    std::ifstream in(file);
    for (std::string w; std::getline(in, w);) {
        if (!w.empty() && w.back() == '\r') w.pop_back();
        if (!w.empty()) m_score[TextScan::lower(w)] += bonus;
    }
}

void WordFrequency::addFloor(const std::string& file, double score) {
    std::ifstream in(file);
    for (std::string w; std::getline(in, w);) {
        if (!w.empty() && w.back() == '\r') w.pop_back();
        if (w.empty() || w[0] == '#') continue;
        // An unknown word starts at 0 here, so it ends up with exactly the minimum.
        double& s = m_score[TextScan::lower(w)];
        s = std::max(s, score);
    }
}

double WordFrequency::commonness(std::string_view word) const {
    auto it = m_score.find(TextScan::lower(word));
    return it == m_score.end() ? 0.0 : it->second;
}

}  // namespace services
