#pragma once
// How common an English word is, from data Debian ships: the sense-tagged counts of WordNet's
// concordance and the graded word lists (a word on the small list is more common than one only
// on the full one), and our list of the closed-class words WordNet does not count ("the",
// "which"). Each source is optional; whatever is installed is used.
#include <string>
#include <string_view>
#include <unordered_map>

namespace services {

class WordFrequency {
public:
    WordFrequency();  // loads what is installed

    // Commonness on a log scale, 0 for an unknown word; compare values, not their size.
    double commonness(std::string_view word) const;
    size_t size() const { return m_score.size(); }

private:
    std::unordered_map<std::string, double> m_score;

    void addCounts(const std::unordered_map<std::string, double>& counts, double weight);
    void addList(const std::string& file, double bonus);
    void addFloor(const std::string& file, double score);  // at least `score` for each word
};

}  // namespace services
