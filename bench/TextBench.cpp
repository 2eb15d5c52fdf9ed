// Text fields on the Writer card's load: a 5,000-word HTML text with 500 coloured "event:"
// links (every tenth word), some bold and underlined marks, in 20 paragraphs, in a field of
// 750x1334 with word wrap.
//   BM_TextRatio: parse, lay out and render it in a fresh field beside bare Pango laying out
//     and drawing the same text with the same attributes in one layout; prints the ratio
//     (target <= 1.5).
//   BM_TypeOneCharacter: one character typed in the middle of it (and taken back with
//     Backspace), with the relayout and redraw each costs (target: well inside 16.7 ms).
//   The same two for the whole text in one paragraph, the worst case for relayout.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <string>

#include "platform/display/RenderContext.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/HtmlText.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kWords = 5000;
constexpr double kSize = 30;

const char* const kWordList[] = {"the", "writer", "checks", "every", "sentence", "for", "spelling", "grammar",
                                 "and", "style", "while", "you", "type", "quietly", "marking", "words",
                                 "that", "could", "read", "better", "café", "naïve", "über", "resumé"};

String makeHtml(int paragraphs) {
    std::string html;
    const int perParagraph = kWords / paragraphs;
    for (int w = 0; w < kWords; ++w) {
        std::string word = kWordList[(w * 7 + w / 13) % (sizeof kWordList / sizeof *kWordList)];
        if (w % 10 == 5) {
            char color[8];
            std::snprintf(color, sizeof color, "%X", 0x100000 + (w * 2654435761u) % 0xEFFFFF);
            std::string mark = "<font color=\"#" + std::string(color) + "\">" + word + "</font>";
            if (w % 30 == 5) mark = "<b><u>" + mark + "</u></b>";
            html += "<a href=\"event:Event_" + std::to_string(w / 10) + "\">" + mark + "</a>";
        } else {
            html += word;
        }
        html += (w + 1) % perParagraph == 0 && w + 1 < kWords ? "<br>" : " ";
    }
    return fromUtf8(html);
}

TextFormat baseFormat() {
    TextFormat f;
    f.font = String(u"Scada");
    f.size = kSize;
    f.color = 0x222222;
    return f;
}

std::shared_ptr<TextField> makeField(const String& html) {
    auto f = make<TextField>();
    f->setDefaultTextFormat(baseFormat());
    f->setWidth(kWidth);
    f->setHeight(kHeight);
    f->setMultiline(true);
    f->setWordWrap(true);
    f->setHtmlText(html);
    return f;
}

struct Surface {
    Surface() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void clear() {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

void renderField(TextField& f, Surface& s) {
    s.clear();
    RenderContext ctx;
    f.renderContent(s.cr, ctx);
    cairo_surface_flush(s.surface);
}

// Bare Pango: the same characters and attributes, one layout, drawn at the same place.
struct Bare {
    explicit Bare(const FormattedText& ft) {
        text = toUtf8(ft.text());
        for (char& c : text)
            if (c == '\r') c = '\n';
        attrs = pango_attr_list_new();
        // UTF-16 run ends to byte ends.
        std::vector<size_t> byteAt(ft.length() + 1, 0);
        size_t b = 0;
        const String& t = ft.text();
        for (size_t i = 0; i < t.size(); ++i) {
            byteAt[i] = b;
            b += toUtf8(t.substr(i, 1)).size();
        }
        byteAt[t.size()] = b;
        for (const auto& r : ft.runs()) {
            const guint s0 = static_cast<guint>(byteAt[r.start]), s1 = static_cast<guint>(byteAt[r.end]);
            auto add = [&](PangoAttribute* a) {
                a->start_index = s0;
                a->end_index = s1;
                pango_attr_list_insert(attrs, a);
            };
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, "Scada");
            pango_font_description_set_absolute_size(d, kSize * PANGO_SCALE);
            pango_font_description_set_weight(d, *r.format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            add(pango_attr_font_desc_new(d));
            pango_font_description_free(d);
            const uint32_t c = *r.format.color;
            add(pango_attr_foreground_new(((c >> 16) & 0xFF) * 257, ((c >> 8) & 0xFF) * 257, (c & 0xFF) * 257));
            if (*r.format.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        }
    }
    ~Bare() { pango_attr_list_unref(attrs); }
    void run(Surface& s) {
        PangoLayout* layout = pango_layout_new(FontRegistry::instance().context());
        pango_layout_set_width(layout, (kWidth - 4) * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        pango_layout_set_attributes(layout, attrs);
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout, &ink, &logical);
        benchmark::DoNotOptimize(logical);
        s.clear();
        cairo_save(s.cr);
        cairo_rectangle(s.cr, 0, 0, kWidth, kHeight);
        cairo_clip(s.cr);
        // Only the lines in view, as a field does.
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            PangoRectangle line;
            pango_layout_iter_get_line_extents(it, nullptr, &line);
            if (line.y / PANGO_SCALE > kHeight) break;
            cairo_move_to(s.cr, 2 + line.x / double(PANGO_SCALE), 2 + pango_layout_iter_get_baseline(it) / double(PANGO_SCALE));
            pango_cairo_show_layout_line(s.cr, pango_layout_iter_get_line_readonly(it));
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        cairo_restore(s.cr);
        cairo_surface_flush(s.surface);
        g_object_unref(layout);
    }
    std::string text;
    PangoAttrList* attrs;
};

void textRatio(benchmark::State& state, int paragraphs) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    const String html = makeHtml(paragraphs);
    Surface s;
    Bare bare(HtmlText::parse(html, baseFormat()));
    double field = 0, pango = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto f = makeField(html);
        renderField(*f, s);
        auto t1 = Clock::now();
        bare.run(s);
        auto t2 = Clock::now();
        field += std::chrono::duration<double>(t1 - t0).count();
        pango += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["field_ms"] = 1000 * field / n;
    state.counters["bare_pango_ms"] = 1000 * pango / n;
    state.counters["field_over_bare_pango"] = pango > 0 ? field / pango : 0;
}

void typeOneCharacter(benchmark::State& state, int paragraphs) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    Surface s;
    auto f = makeField(makeHtml(paragraphs));
    f->setType(TextFieldType::INPUT);
    const long middle = f->length() / 2;
    f->setSelection(middle, middle);
    renderField(*f, s);
    KeyboardEvent backspace(KeyboardEvent::KEY_DOWN, true, false, 8, Keyboard::BACKSPACE);
    double typed = 0, erased = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f->hostTextInput(u"x");
        renderField(*f, s);
        auto t1 = Clock::now();
        f->hostKeyDown(backspace);
        renderField(*f, s);
        auto t2 = Clock::now();
        typed += std::chrono::duration<double>(t1 - t0).count();
        erased += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["type_relayout_redraw_ms"] = 1000 * typed / n;
    state.counters["backspace_relayout_redraw_ms"] = 1000 * erased / n;
    state.counters["frame_budget_percent"] = 100 * (1000 * typed / n) / 16.7;
    if (f->length() != static_cast<long>(HtmlText::plainText(makeHtml(paragraphs)).size()))
        state.SkipWithError("typing and Backspace did not leave the text as it was");
}

void BM_TextRatio(benchmark::State& state) { textRatio(state, 20); }
void BM_TypeOneCharacter(benchmark::State& state) { typeOneCharacter(state, 20); }
void BM_TextRatioOneParagraph(benchmark::State& state) { textRatio(state, 1); }
void BM_TypeOneCharacterOneParagraph(benchmark::State& state) { typeOneCharacter(state, 1); }

// Parsing alone, for the share of the HTML subset in the ratio.
void BM_HtmlParse(benchmark::State& state) {
    const String html = makeHtml(20);
    for (auto _ : state) benchmark::DoNotOptimize(HtmlText::parse(html, baseFormat()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size() * 2));
}

BENCHMARK(BM_TextRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TextRatioOneParagraph)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TypeOneCharacterOneParagraph)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HtmlParse)->Unit(benchmark::kMillisecond);

}  // namespace
