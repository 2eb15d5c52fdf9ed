// The HTML subset parser on outside input: 1 MB of each pathological form (unclosed tags,
// comments, declarations, processing instructions and attribute quotes, repeated) beside
// 1 MB of ordinary rich text (target: at most 2 times its time), and ordinary rich text at
// 64 KB and 1 MB (target: at most 20 times the time for 16 times the text).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/HtmlText.hpp"

using namespace platform;

namespace {

constexpr size_t kMB = 1 << 20;

String repeated(const std::string& unit, size_t bytes) {
    std::string s;
    s.reserve(bytes + unit.size());
    while (s.size() < bytes) s += unit;
    return fromUtf8(s);
}

// Paragraphs of words with coloured links, bold and italic marks, entities and line breaks.
String richText(size_t bytes) {
    static const char* const words[] = {"the", "writer", "checks", "every", "sentence", "for", "spelling",
                                        "grammar", "and", "style", "while", "you", "type", "caf&eacute;"};
    std::string s;
    s.reserve(bytes + 256);
    for (unsigned w = 0; s.size() < bytes; ++w) {
        if (w % 60 == 0) s += w ? "</p><p align=\"left\">" : "<p align=\"left\">";
        std::string word = words[(w * 7 + w / 13) % (sizeof words / sizeof *words)];
        if (w % 10 == 5)
            s += "<a href=\"event:E" + std::to_string(w) + "\"><font color=\"#C0" + std::to_string(w % 10) + "\">" +
                 word + "</font></a>";
        else if (w % 17 == 3)
            s += "<b>" + word + "</b>";
        else if (w % 23 == 7)
            s += "<i>" + word + "</i> &amp;";
        else
            s += word;
        s += w % 97 == 96 ? "<br>" : " ";
    }
    s += "</p>";
    return fromUtf8(s);
}

void parse(benchmark::State& state, const String& html) {
    const TextFormat base = TextFormat::fieldDefaults();
    for (auto _ : state) {
        FormattedText ft = HtmlText::parse(html, base);
        benchmark::DoNotOptimize(ft.length());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}

void BM_HtmlRichText(benchmark::State& state) { parse(state, richText(static_cast<size_t>(state.range(0)))); }
BENCHMARK(BM_HtmlRichText)->Arg(64 << 10)->Arg(kMB)->Unit(benchmark::kMillisecond);

void BM_HtmlUnclosedTag(benchmark::State& state) { parse(state, repeated("<a ", kMB)); }
void BM_HtmlUnclosedComment(benchmark::State& state) { parse(state, repeated("<!--", kMB)); }
void BM_HtmlUnclosedDeclaration(benchmark::State& state) { parse(state, repeated("<!", kMB)); }
void BM_HtmlUnclosedInstruction(benchmark::State& state) { parse(state, repeated("<?", kMB)); }
void BM_HtmlUnclosedQuote(benchmark::State& state) { parse(state, repeated("<a x=\"", kMB)); }
void BM_HtmlUnclosedSingleQuote(benchmark::State& state) { parse(state, repeated("<a x='y ", kMB)); }
BENCHMARK(BM_HtmlUnclosedTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnclosedComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnclosedDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnclosedInstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnclosedQuote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlUnclosedSingleQuote)->Unit(benchmark::kMillisecond);

}  // namespace
