// Spelling suggestions against the project's lists: how often the first suggestion is the word
// meant (the "right" and "top1" counters, ranked and in Hunspell's own order). misspellings.txt
// is the list the ranking was tuned on; unseen-typos.txt was kept apart from the tuning.
#include "services/SpellChecker.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> pairs(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(std::string(SERVICES_DATA_DIR "/") + file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string typed, meant;
        if (fields >> typed >> meant) out.emplace_back(typed, meant);
    }
    return out;
}

void report(benchmark::State& state, const char* file, bool ranked) {
    const auto list = pairs(file);
    const services::SpellChecker checker;
    size_t right = 0;
    for (auto _ : state) {
        right = 0;
        for (const auto& [typed, meant] : list) {
            const auto s = ranked ? checker.suggestions(typed) : checker.rawSuggestions(typed);
            if (!s.empty() && s.front() == meant) ++right;
        }
    }
    state.counters["pairs"] = static_cast<double>(list.size());
    state.counters["right"] = static_cast<double>(right);
    state.counters["top1"] = list.empty() ? 0.0 : static_cast<double>(right) / static_cast<double>(list.size());
}

void BM_SpellingRanked(benchmark::State& state) { report(state, "misspellings.txt", true); }
void BM_SpellingHunspellOrder(benchmark::State& state) { report(state, "misspellings.txt", false); }
void BM_SpellingRankedUnseen(benchmark::State& state) { report(state, "unseen-typos.txt", true); }
void BM_SpellingHunspellOrderUnseen(benchmark::State& state) { report(state, "unseen-typos.txt", false); }

}  // namespace

BENCHMARK(BM_SpellingRanked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SpellingHunspellOrder)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SpellingRankedUnseen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SpellingHunspellOrderUnseen)->Unit(benchmark::kMillisecond)->Iterations(1);
