// JSON parse of a text-service-like reply of about 1 MB: into Value through the SAX parser,
// beside the library's own DOM parse of the same text. The counter "bytes_per_second" of
// each gives the ratio; BM_JsonParseRatio also reports it directly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Json.hpp"

namespace {

// A reply of correction records, with the member kinds a real one has: texts (some
// non-ASCII and escaped), integers, fractions, booleans, nulls and nested arrays.
const std::string& replyText() {
    static const std::string text = [] {
        const char* words[] = {"teh", "recieve", "definately", "caf\\u00e9", "na\xC3\xAFve", "occured",
                               "seperate", "\xE2\x80\x9Cquoted\xE2\x80\x9D", "line\\nbreak", "untill"};
        std::string s = "{\"status\":\"ok\",\"version\":3,\"elapsed\":0.0123,\"corrections\":[";
        int i = 0;
        while (s.size() < 1000000) {
            if (i) s += ',';
            const char* w = words[i % 10];
            s += "{\"id\":" + std::to_string(i) + ",\"word\":\"" + w + "\",\"fromPos\":" +
                 std::to_string(i * 7) + ",\"toPos\":" + std::to_string(i * 7 + 5) +
                 ",\"type\":\"spelling\",\"confidence\":" + std::to_string((i % 100) / 100.0) +
                 ",\"critical\":" + (i % 3 ? "false" : "true") + ",\"explanation\":" +
                 (i % 4 ? "null" : "\"Commonly confused words in a longer sentence of explanation.\"") +
                 ",\"suggestions\":[\"the\",\"then\",\"ten\"],\"positions\":[[1,2],[3,4]]}";
            ++i;
        }
        s += "],\"message\":null}";
        return s;
    }();
    return text;
}

void BM_JsonParseIntoValue(benchmark::State& state) {
    const std::string& text = replyText();
    for (auto _ : state) {
        platform::Value v = platform::parseJson(std::string_view(text));
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseIntoValue)->Unit(benchmark::kMillisecond);

void BM_JsonParseNlohmannDom(benchmark::State& state) {
    const std::string& text = replyText();
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseNlohmannDom)->Unit(benchmark::kMillisecond);

// Both parses timed alternately in one run, so the ratio is printed as a counter.
void BM_JsonParseRatio(benchmark::State& state) {
    const std::string& text = replyText();
    using clock = std::chrono::steady_clock;
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        platform::Value v = platform::parseJson(std::string_view(text));
        benchmark::DoNotOptimize(v);
        v = platform::Value();
        auto t1 = clock::now();
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
        j = nullptr;
        auto t2 = clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        base += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["value_over_dom"] = ours / base;
}
BENCHMARK(BM_JsonParseRatio)->Unit(benchmark::kMillisecond);

void BM_JsonStringify(benchmark::State& state) {
    platform::Value v = platform::parseJson(std::string_view(replyText()));
    for (auto _ : state) {
        platform::String s = platform::stringifyJson(v);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_JsonStringify)->Unit(benchmark::kMillisecond);

}  // namespace
