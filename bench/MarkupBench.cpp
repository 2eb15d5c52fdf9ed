// Marking a checked text: a 5,000-word text (with "<" and "&" among its words) in paragraphs of
// 250 words, and a "checktext" reply of 500 corrections (every tenth word, the three types in
// turn). What the app does when the reply arrives: parse the reply, splice the marks into the
// escaped text, and give the card's field the HTML.
//   BM_MarkupRatio: that, and the first layout, in a fresh field (made untimed), beside bare
//     Pango laying out the same characters with the same colours as attributes, one layout per
//     paragraph, its text and attributes made in the timed loop; prints the ratio (target <= 1.5).
//   BM_MarkLaidOutText: the Writer card on the stage holds the plain text, laid out and painted;
//     the time from the reply to the painted frame that shows the marks (target <= 12 ms), and
//     the paragraphs laid out again for it (marks change no shaping: 0).
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BarePango.hpp"
#include "bench/BenchApp.hpp"
#include "lexiquill/gui/components/EditArea.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/HtmlText.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

constexpr int kWords = 5000;
constexpr int kEvery = 10;
constexpr int kWidth = 630;
constexpr double kSize = 41;

const char16_t* const kWordList[] = {u"the", u"writer", u"checks", u"every", u"sentence", u"for", u"spelling",
                                     u"R&D", u"and", u"style", u"while", u"you", u"type", u"a<b", u"marking",
                                     u"words", u"that", u"could", u"read", u"better", u"café", u"naïve"};
const char* const kTypes[] = {"grammar", "spelling", "style"};
const uint32_t kColors[] = {0x07AF00, 0xAF2900, 0x0052AF};

struct Stretch {
    size_t from, to;
    uint32_t color;
};

struct Fixture {
    Fixture() {
        std::string corrections;
        for (int w = 0; w < kWords; ++w) {
            const String word = kWordList[(w * 7 + w / 13) % (sizeof kWordList / sizeof *kWordList)];
            if (w % kEvery == kEvery / 2) {
                const int kind = (w / kEvery) % 3;
                stretches.push_back({text.size(), text.size() + word.size(), kColors[kind]});
                if (!corrections.empty()) corrections += ",";
                corrections += "{\"fromPos\":" + std::to_string(text.size()) + ",\"toPos\":" +
                               std::to_string(text.size() + word.size()) + ",\"word\":\"w\",\"suggestions\":[" +
                               "{\"replace\":\"x\",\"type\":\"" + kTypes[kind] + "\",\"explanationCode\":\"E1\"}," +
                               "{\"replace\":\"y\",\"type\":\"" + kTypes[kind] + "\"}]}";
            }
            text += word;
            text += (w + 1) % 250 == 0 ? u"\r" : u" ";
        }
        reply = fromUtf8("{\"corrections\":[" + corrections +
                         "],\"info\":{\"writingReview\":{\"scores\":{\"total\":{\"score\":6}},\"counts\":{\"words\":5000}}}}");
        byteAt.assign(text.size() + 1, 0);
        size_t b = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            byteAt[i] = b;
            const char16_t c = text[i];
            b += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c < 0xDC00) ? 4 : (c >= 0xDC00 && c < 0xE000) ? 0 : 3;
        }
        byteAt[text.size()] = b;
    }
    String text;
    String reply;
    std::vector<size_t> byteAt;
    std::vector<Stretch> stretches;
};

std::shared_ptr<TextField> makeField() {
    auto f = make<TextField>();
    TextFormat format;
    format.font = String(u"Scada");
    format.size = kSize;
    format.color = 0x888888;
    f->setDefaultTextFormat(format);
    f->setWidth(kWidth);
    f->setHeight(900);
    f->setMultiline(true);
    f->setWordWrap(true);
    return f;
}

// Bare Pango: one layout per paragraph, the grey text with the marks' colours as attributes.
void barePango(const Fixture& fx, std::vector<PangoLayout*>& layouts) {
    for (PangoLayout* l : layouts) g_object_unref(l);
    layouts.clear();
    size_t mark = 0;
    for (size_t start = 0; start <= fx.text.size();) {
        size_t end = fx.text.find(u'\r', start);
        if (end == String::npos) end = fx.text.size();
        const std::string utf8 = toUtf8(StringView(fx.text).substr(start, end - start));
        const size_t base = fx.byteAt[start];
        PangoAttrList* attrs = pango_attr_list_new();
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, "Scada");
        pango_font_description_set_absolute_size(d, kSize * PANGO_SCALE);
        pango_attr_list_insert(attrs, pango_attr_font_desc_new(d));
        pango_font_description_free(d);
        pango_attr_list_insert(attrs, pango_attr_foreground_new(0x88 * 257, 0x88 * 257, 0x88 * 257));
        for (; mark < fx.stretches.size() && fx.stretches[mark].to <= end; ++mark) {
            const Stretch& s = fx.stretches[mark];
            const uint32_t c = s.color;
            PangoAttribute* a =
                pango_attr_foreground_new(((c >> 16) & 0xFF) * 257, ((c >> 8) & 0xFF) * 257, (c & 0xFF) * 257);
            a->start_index = static_cast<guint>(fx.byteAt[s.from] - base);
            a->end_index = static_cast<guint>(fx.byteAt[s.to] - base);
            pango_attr_list_insert(attrs, a);
        }
        layouts.push_back(bareParagraphLayout(utf8, attrs, kWidth - 4));
        start = end + 1;
    }
}

std::shared_ptr<lexiquill::CheckTextResponse> parseReply(const Fixture& fx) {
    return std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(lexiquill::CheckTextRequest(u"").parse(fx.reply));
}

void BM_MarkupRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ProcessState::reset();
    Runtime::resetForTests();
    const Fixture fx;
    auto& parser = lexiquill::TextParserManager::Instance();
    std::vector<PangoLayout*> layouts;
    double app = 0, pango = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = makeField();
        state.ResumeTiming();
        auto t0 = Clock::now();
        const auto html = parser.markUp(fx.text, *parseReply(fx));
        field->setHtmlText(*html);
        benchmark::DoNotOptimize(field->numLines());
        auto t1 = Clock::now();
        barePango(fx, layouts);
        auto t2 = Clock::now();
        app += std::chrono::duration<double>(t1 - t0).count();
        pango += std::chrono::duration<double>(t2 - t1).count();
        if (parser.words.size() != fx.stretches.size()) state.SkipWithError("marks lost");
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    for (PangoLayout* l : layouts) g_object_unref(l);
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["marking_ms"] = 1000 * app / n;
    state.counters["bare_pango_ms"] = 1000 * pango / n;
    state.counters["marking_over_bare_pango"] = pango > 0 ? app / pango : 0;
    ProcessState::reset();
}
BENCHMARK(BM_MarkupRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MarkLaidOutText(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BenchApp app;
    const Fixture fx;
    auto card = make<lexiquill::EditArea>(u"writerEditArea", 90);
    app.host->stage().addChild(card);
    auto& field = *card->input()->textField();
    auto& parser = lexiquill::TextParserManager::Instance();
    const String plain = HtmlText::escape(fx.text);
    size_t relaid = 0;
    for (auto _ : state) {
        card->replace(plain);
        Runtime::instance().stepFrame();
        auto t0 = Clock::now();
        const auto html = parser.markUp(field.text(), *parseReply(fx));
        card->replace(*html);
        Runtime::instance().stepFrame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        relaid = std::max(relaid, field.layout().lastRelaidParagraphs());
        if (field.text() != fx.text) state.SkipWithError("the card does not hold the text");
        if (parser.words.size() != fx.stretches.size()) state.SkipWithError("marks lost");
    }
    state.counters["paragraphs_laid_out_again"] = static_cast<double>(relaid);
    state.counters["chars"] = static_cast<double>(field.length());
}
BENCHMARK(BM_MarkLaidOutText)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
