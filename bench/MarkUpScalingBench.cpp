// Marking a reply of many corrections: TextParserManager::markUp alone (the reply parsed once,
// untimed) for 10,000, 20,000 and 40,000 corrections, one on every other word of the text, in
// a shuffled reply order; every tenth repeats the stretch of another and is skipped. The time
// should grow with the count, not with its square.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

void BM_MarkUpCorrections(benchmark::State& state) {
    ProcessState::reset();
    Runtime::resetForTests();
    const int count = static_cast<int>(state.range(0));
    String text;
    std::vector<std::pair<size_t, size_t>> stretches;
    for (int w = 0; w < 2 * count; ++w) {
        const String word = w % 3 == 0 ? u"teh" : w % 3 == 1 ? u"a<b" : u"words";
        if (w % 2 == 0) stretches.emplace_back(text.size(), text.size() + word.size());
        text += word;
        text += u" ";
    }
    std::mt19937 random(7);
    std::shuffle(stretches.begin(), stretches.end(), random);
    for (size_t k = 9; k < stretches.size(); k += 10) stretches[k] = stretches[k - 1];
    std::string corrections;
    for (const auto& [from, to] : stretches) {
        if (!corrections.empty()) corrections += ",";
        corrections += "{\"fromPos\":" + std::to_string(from) + ",\"toPos\":" + std::to_string(to) +
                       ",\"word\":\"w\",\"suggestions\":[{\"replace\":\"x\",\"type\":\"spelling\",\"explanationCode\":\"1\"}]}";
    }
    const auto record = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(lexiquill::CheckTextRequest(u"").parse(
        fromUtf8("{\"corrections\":[" + corrections + "],\"info\":{\"writingReview\":{}}}")));
    auto& parser = lexiquill::TextParserManager::Instance();
    for (auto _ : state) {
        const auto html = parser.markUp(text, *record);
        benchmark::DoNotOptimize(html);
    }
    state.counters["marks"] = static_cast<double>(parser.words.size());
    ProcessState::reset();
}

void minMax(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace

BENCHMARK(BM_MarkUpCorrections)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Apply(minMax);
