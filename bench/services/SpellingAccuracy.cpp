// Spelling suggestions against services/data/misspellings.txt: how often the first suggestion
// is the word meant (the "top1" counter, ranked and in Hunspell's own order), and the time one
// misspelling takes to check and rank.
#include "services/SpellChecker.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> pairs() {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(SERVICES_DATA_DIR "/misspellings.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string typed, meant;
        if (fields >> typed >> meant) out.emplace_back(typed, meant);
    }
    return out;
}

void report(benchmark::State& state, bool ranked) {
    const auto list = pairs();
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
    state.counters["top1"] = list.empty() ? 0.0 : static_cast<double>(right) / static_cast<double>(list.size());
}

void BM_SpellingRanked(benchmark::State& state) { report(state, true); }
void BM_SpellingHunspellOrder(benchmark::State& state) { report(state, false); }

}  // namespace

BENCHMARK(BM_SpellingRanked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SpellingHunspellOrder)->Unit(benchmark::kMillisecond)->Iterations(1);
