// The text check against the length of the text: the whole "checktext" answer (scan, spelling,
// rules, one correction per stretch, the reply written out as JSON), misspellings repeating so
// that Hunspell's suggestions are a fixed cost.
//   BM_CheckPerWord/N: N words of prose with a misspelling and a grammar slip in every 66 words
//     (under the correction cap at every size); "per_word" should stay flat.
//   BM_PerWordRatio: CPU time per word at 256 K words over CPU time per word at 16 K, in one
//     run (target <= 1.3).
//   BM_CheckDense/N: "zq " N times, a correction for every word.
//   BM_CheckMegabyte/kind: a text of about 1 MB (0: "a a a ...", 1: "zq zq ...", 2: the prose);
//     "peak_rss_MB" is the process's peak resident size during the check (target < 200).
#include "services/SpellChecker.hpp"
#include "services/TextChecker.hpp"

#include "tests/support/PeakResidentSize.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

const services::SpellChecker& spelling() {
    static const services::SpellChecker checker;
    return checker;
}

// 66 words: one misspelling ("recieve") and one slip of grammar ("a apple").
constexpr const char* kBlock =
    "The writer checks every sentence of the letter before it goes out, and she reads it aloud "
    "so that the rhythm of each line is clear. Then she will recieve the notes from her editor, "
    "who marks a apple of doubt where a phrase runs long or a word is weak. After that the two "
    "of them talk it over on the phone for an hour. ";

std::string prose(size_t words) {
    std::string out;
    size_t n = 0;
    const std::string block = kBlock;
    while (n < words) {
        size_t at = 0;
        while (n < words && at < block.size()) {
            const size_t end = block.find(' ', at);
            out.append(block, at, end + 1 - at);
            at = end + 1;
            ++n;
        }
    }
    return out;
}

std::string repeated(const std::string& unit, size_t bytes) {
    std::string out;
    out.reserve(bytes);
    while (out.size() + unit.size() <= bytes) out += unit;
    return out;
}

size_t checkOnce(const services::TextChecker& checker, const std::string& text) {
    return checker.check(text).dump().size();
}

void minMax(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

void BM_CheckPerWord(benchmark::State& state) {
    const services::TextChecker checker(spelling());
    const size_t words = static_cast<size_t>(state.range(0));
    const std::string text = prose(words);
    size_t bytes = 0;
    for (auto _ : state) bytes = checkOnce(checker, text);
    state.counters["per_word"] = benchmark::Counter(static_cast<double>(words),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["reply_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_PerWordRatio(benchmark::State& state) {
    const services::TextChecker checker(spelling());
    const std::string small = prose(16 * 1024), large = prose(256 * 1024);
    // The check runs on this thread: its CPU time, which a busy machine disturbs far less than
    // the wall clock.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    auto seconds = [&](const std::string& text) {
        const double start = cpu();
        benchmark::DoNotOptimize(checkOnce(checker, text));
        return cpu() - start;
    };
    double ratio = 0;
    for (auto _ : state) {
        // The best of three runs of each, so that a busy moment of the machine counts for neither.
        const auto best = [&](const std::string& text) {
            double t = seconds(text);
            for (int k = 0; k < 2; ++k) t = std::min(t, seconds(text));
            return t;
        };
        ratio = (best(large) / 16.0) / best(small);
    }
    state.counters["ratio"] = ratio;
}

void BM_CheckDense(benchmark::State& state) {
    const services::TextChecker checker(spelling());
    const std::string text = repeated("zq ", 3 * static_cast<size_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) bytes = checkOnce(checker, text);
    state.counters["reply_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_CheckMegabyte(benchmark::State& state) {
    const services::TextChecker checker(spelling());
    constexpr size_t kBytes = 1000 * 1000;
    const std::string text = state.range(0) == 0   ? repeated("a ", kBytes)
                             : state.range(0) == 1 ? repeated("zq ", kBytes)
                                                   : prose(kBytes / 5).substr(0, kBytes);
    size_t bytes = 0;
    long peak = 0;
    for (auto _ : state) {
        testsupport::resetPeakResident();
        bytes = checkOnce(checker, text);
        peak = std::max(peak, testsupport::peakResidentKb());
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["reply_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_CheckPerWord)->RangeMultiplier(2)->Range(16 * 1024, 256 * 1024)->Unit(benchmark::kMillisecond)->Apply(minMax);
BENCHMARK(BM_PerWordRatio)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(minMax);
BENCHMARK(BM_CheckDense)->Arg(16000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(minMax);
BENCHMARK(BM_CheckMegabyte)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1)->Apply(minMax);
