#include "services/WordFrequency.hpp"

#include "services/TextScan.hpp"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace services {

namespace {

std::unordered_map<std::string, double> predictionCounts(const char* path) {
    std::unordered_map<std::string, double> counts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT word, count FROM _1_gram", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* w = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (w) counts[TextScan::lower(w)] += sqlite3_column_double(st, 1);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return counts;
}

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
        counts[lemma] += tags;
    }
    return counts;
}

std::unordered_map<std::string, double> textCounts(const char* path) {
    std::unordered_map<std::string, double> counts;
    std::ifstream in(path);
    std::string word;
    for (char c; in.get(c);) {
        const bool letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
        if (letter || (c == '\'' && !word.empty())) {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        } else if (!word.empty()) {
            counts[word] += 1;
            word.clear();
        }
    }
    if (!word.empty()) counts[word] += 1;
    return counts;
}

}  // namespace

WordFrequency::WordFrequency() {
    addCounts(predictionCounts("/usr/share/presage/database_en.db"), 1.0);
    addCounts(concordanceCounts("/usr/share/wordnet/cntlist.rev"), 1.0);
    addCounts(textCounts("/usr/share/dasher/training_english_GB.txt"), 1.0);
    addList("/usr/share/dict/american-english-small", 2.0);
    addList("/usr/share/dict/american-english", 1.0);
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

double WordFrequency::commonness(std::string_view word) const {
    auto it = m_score.find(TextScan::lower(word));
    return it == m_score.end() ? 0.0 : it->second;
}

}  // namespace services
