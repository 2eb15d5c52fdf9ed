// Marking a checked text: a 5,000-word text (with "<" and "&" among its words) and a
// "checktext" reply of 500 corrections (every tenth word, the three types in turn). One pass is
// what the app does when the reply arrives: parse the reply, splice the marks into the escaped
// text, and give the card's field the HTML (laid out). Beside it, bare Pango lays out the same
// characters with the same colours as attributes, the attribute list built in the timed loop.
//   BM_MarkupRatio prints both and their ratio (target <= 2).
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/FontRegistry.hpp"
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
        utf8 = toUtf8(text);
        for (char& c : utf8)
            if (c == '\r') c = '\n';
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
    std::string utf8;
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

void barePango(const Fixture& fx) {
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, "Scada");
    pango_font_description_set_absolute_size(d, kSize * PANGO_SCALE);
    PangoAttribute* font = pango_attr_font_desc_new(d);
    pango_font_description_free(d);
    pango_attr_list_insert(attrs, font);
    PangoAttribute* grey = pango_attr_foreground_new(0x88 * 257, 0x88 * 257, 0x88 * 257);
    pango_attr_list_insert(attrs, grey);
    for (const Stretch& s : fx.stretches) {
        const uint32_t c = s.color;
        PangoAttribute* a = pango_attr_foreground_new(((c >> 16) & 0xFF) * 257, ((c >> 8) & 0xFF) * 257, (c & 0xFF) * 257);
        a->start_index = static_cast<guint>(fx.byteAt[s.from]);
        a->end_index = static_cast<guint>(fx.byteAt[s.to]);
        pango_attr_list_insert(attrs, a);
    }
    PangoLayout* layout = pango_layout_new(FontRegistry::instance().context());
    pango_layout_set_width(layout, (kWidth - 4) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, fx.utf8.data(), static_cast<int>(fx.utf8.size()));
    pango_layout_set_attributes(layout, attrs);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    benchmark::DoNotOptimize(logical);
    g_object_unref(layout);
    pango_attr_list_unref(attrs);
}

void BM_MarkupRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ProcessState::reset();
    Runtime::resetForTests();
    const Fixture fx;
    auto field = makeField();
    auto& parser = lexiquill::TextParserManager::Instance();
    double app = 0, pango = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto record = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(lexiquill::CheckTextRequest(u"").parse(fx.reply));
        const auto html = parser.markUp(fx.text, *record);
        field->setHtmlText(*html);
        benchmark::DoNotOptimize(field->numLines());
        auto t1 = Clock::now();
        barePango(fx);
        auto t2 = Clock::now();
        app += std::chrono::duration<double>(t1 - t0).count();
        pango += std::chrono::duration<double>(t2 - t1).count();
        if (parser.words.size() != fx.stretches.size()) state.SkipWithError("marks lost");
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["marking_ms"] = 1000 * app / n;
    state.counters["bare_pango_ms"] = 1000 * pango / n;
    state.counters["marking_over_bare_pango"] = pango > 0 ? app / pango : 0;
    ProcessState::reset();
}
BENCHMARK(BM_MarkupRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
