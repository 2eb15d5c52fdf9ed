/*
 * Turns a scanned text and a tally of findings into counts, scores from 0 to 10 and one tip. The
 * counts are filled in first, and a text without words gets nothing more. The parts are measured
 * against the number of sentences or words and may leave the 0 to 10 range until clamp10() brings
 * them back. Correctness weighs in the total but has no score of its own, while informal and
 * wordChoice are reported without touching the total. No state is kept between calls.
 */
#include "services/WritingReview.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

namespace services {

namespace {

double clamp10(double v) { return std::clamp(v, 0.0, 10.0); }
double oneDecimal(double v) { return std::round(v * 10.0) / 10.0; }
// Clamping comes before rounding: 7.46 becomes 7.5 and -3 becomes 0.
nlohmann::json score(double v) { return {{"score", oneDecimal(clamp10(v))}}; }

}  // namespace

nlohmann::json WritingReview::of(const TextScan& scan, const Tally& tally) {
    const auto& sentences = scan.sentences();
    const size_t words = scan.words().size();
    nlohmann::json review;
    review["counts"] = {
        {"sentences", sentences.size()}, {"words", words},        {"characters", scan.characterCount()},
        {"grammar", tally.grammar},      {"spelling", tally.spelling}, {"style", tally.style},
    };
    // Without words the error rate below would divide by zero. The divisions by n rely on a text
    // with words having at least one sentence.
    if (words == 0) return review;

    const double n = static_cast<double>(sentences.size());
    // Length: sentences of up to 20 words read easily; each word more on average costs half a
    // point, and every sentence over 35 words costs its share.
    double longOnes = 0;
    for (const auto& s : sentences)
        if (s.wordCount > 35) longOnes += 1;
    const double average = static_cast<double>(words) / n;
    // Sentences of 10 and 40 words average 25, which costs 2.5; one long sentence of two costs 5,
    // so 2.5 is left.
    const double length = 10.0 - std::max(0.0, average - 20.0) * 0.5 - 10.0 * longOnes / n;
    // Structure: variety in sentence length and in the first words of sentences.
    double variance = 0;
    for (const auto& s : sentences) variance += (static_cast<double>(s.wordCount) - average) * (static_cast<double>(s.wordCount) - average);
    const double spread = std::sqrt(variance / n);
    std::set<std::string> openings;
    for (const auto& s : sentences) {
        // Works on a copy, so the scan keeps its spelling. Only ASCII letters are folded: "The"
        // and "the" count as one opening.
        std::string first = scan.words()[s.firstWord].text;
        for (char& c : first) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        openings.insert(first);
    }
    double structure = 10.0;
    // One or two sentences are too few to judge and keep the full 10. Four sentences with two
    // different openings lose 6 * (1 - 0.5) = 3.
    if (sentences.size() >= 3) {
        if (spread < 2.0) structure -= 2.0;
        structure -= 6.0 * (1.0 - static_cast<double>(openings.size()) / n);
    }
    // Voice and redundancy: the share of sentences with a passive verb or padding.
    const double passive = 10.0 * (1.0 - static_cast<double>(tally.passive) / n);
    // The two counts are added, so the result can fall below zero: 5 findings in 4 sentences give
    // -2.5, which is clamped to 0 later.
    const double redundancy = 10.0 * (1.0 - static_cast<double>(tally.wordy + tally.repeated) / n);
    // Errors per hundred words.
    const double errors = 100.0 * static_cast<double>(tally.grammar + tally.spelling) / static_cast<double>(words);
    const double correctness = 10.0 - errors;
    // Informal: contractions and chat words per sentence.
    constexpr std::string_view chat[] = {"gonna", "wanna", "gotta", "kinda", "sorta", "yeah", "ok", "okay", "lol",
                                         "btw", "hey", "cool", "stuff", "guys", "u", "ur", "thx", "pls"};
    double casual = 0;
    for (const auto& w : scan.words()) {
        const std::string word = TextScan::lower(TextScan::plainApostrophes(w.text));
        // Chat words must match as a whole, and a word passing both tests still counts once.
        if (word.find('\'') != std::string::npos || std::find(std::begin(chat), std::end(chat), word) != std::end(chat))
            casual += 1;
    }
    const double informal = 10.0 * (1.0 - 0.5 * casual / n);
    const double wordChoice = 10.0 * (1.0 - 0.5 * static_cast<double>(tally.style) / n);

    // The weights add up to 1, so the total stays within 0 to 10. Clamping each part first keeps a
    // very bad one from costing more than its weight.
    const double total = 0.4 * clamp10(correctness) +
                         0.15 * (clamp10(length) + clamp10(structure) + clamp10(passive) + clamp10(redundancy));
    // The first condition that holds wins, so the order is the priority of the advice.
    const char* tip = errors > 2.0                      ? "Fix the spelling and grammar errors first."
                      : clamp10(length) < 7.0           ? "Split your longest sentences."
                      : clamp10(passive) < 7.0          ? "Say who does what: use the active voice."
                      : clamp10(redundancy) < 7.0       ? "Cut the padding: shorter phrases read faster."
                      : clamp10(structure) < 7.0        ? "Vary the length and the openings of your sentences."
                                                        : "Well written. Read it aloud once more before you send it.";
    nlohmann::json total_ = score(total);
    total_["tip"] = tip;
    review["scores"] = {
        {"total", total_},           {"length", score(length)},     {"structure", score(structure)},
        {"passive", score(passive)}, {"redundancy", score(redundancy)}, {"informal", score(informal)},
        {"wordChoice", score(wordChoice)},
    };
    return review;
}

}  // namespace services
