// Text fields on the Writer card's load: a 5,000-word HTML text with 500 coloured "event:"
// links (every tenth word), some bold and underlined marks, in 20 paragraphs, in a field of
// 750x1334 with word wrap.
//   BM_TextRatio: parse, lay out and render it in a fresh field beside bare Pango doing the
//     same work the plain way: one layout per paragraph, its text and attributes made inside
//     the timed loop (as the field's HTML parse makes its runs), the lines in view drawn;
//     prints the ratio (target <= 1.5).
//   BM_TypeOneCharacter: one character typed in the middle of it (and taken back with
//     Backspace), with the relayout and redraw each costs (target: well inside 16.7 ms).
//   The same two for the whole text in one paragraph, the worst case for relayout.
//   BM_KeystrokeRatio: one keystroke (typed, then taken back) and its relayout in a 20,000-word
//     text against the same in a 2,500-word one, paragraphs of 100 words both, timed apart from
//     the redraw that follows (target <= 1.3: a keystroke costs its paragraph, not the document).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BarePango.hpp"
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

String makeHtml(int paragraphs, int words = kWords) {
    std::string html;
    const int perParagraph = words / paragraphs;
    for (int w = 0; w < words; ++w) {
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
        html += (w + 1) % perParagraph == 0 && w + 1 < words ? "<br>" : " ";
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

// Bare Pango: the same characters and attributes, one layout per paragraph as a plain Pango
// program lays out a text of paragraphs, drawn at the same place. Everything a field does for
// its text (UTF-8, attributes, layout) happens in run(); only the parsed text is given.
struct Bare {
    explicit Bare(const FormattedText& ft) : text(ft), runs(ft.runs()) {}
    ~Bare() {
        for (PangoLayout* l : layouts) g_object_unref(l);
    }
    void run(Surface& s) {
        for (PangoLayout* l : layouts) g_object_unref(l);
        layouts.clear();
        const String& t = text.text();
        size_t r = 0;
        std::string utf8;
        std::vector<guint> byteAt;
        for (const FormattedText::Paragraph& p : text.paragraphs()) {
            utf8 = toUtf8(StringView(t).substr(p.start, p.end - p.start));
            // UTF-16 offsets in the paragraph to its bytes.
            byteAt.assign(p.end - p.start + 1, 0);
            size_t b = 0;
            for (size_t i = p.start; i < p.end; ++i) {
                const char16_t c = t[i];
                const bool low = c >= 0xDC00 && c <= 0xDFFF && i > p.start;
                byteAt[i - p.start] = low ? byteAt[i - p.start - 1] : static_cast<guint>(b);
                b += c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c <= 0xDBFF) ? 4 : low ? 0 : 3;
            }
            byteAt[p.end - p.start] = static_cast<guint>(b);
            PangoAttrList* attrs = pango_attr_list_new();
            while (r < runs.size() && runs[r].end <= p.start) ++r;
            for (size_t k = r; k < runs.size() && runs[k].start < p.end; ++k) {
                const auto& run = runs[k];
                const guint s0 = byteAt[std::max(run.start, p.start) - p.start];
                const guint s1 = byteAt[std::min(run.end, p.end) - p.start];
                if (s1 <= s0) continue;
                auto add = [&](PangoAttribute* a) {
                    a->start_index = s0;
                    a->end_index = s1;
                    pango_attr_list_insert(attrs, a);
                };
                PangoFontDescription* d = pango_font_description_new();
                pango_font_description_set_family(d, "Scada");
                pango_font_description_set_absolute_size(d, kSize * PANGO_SCALE);
                pango_font_description_set_weight(d, *run.format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
                add(pango_attr_font_desc_new(d));
                pango_font_description_free(d);
                const uint32_t c = *run.format.color;
                add(pango_attr_foreground_new(((c >> 16) & 0xFF) * 257, ((c >> 8) & 0xFF) * 257, (c & 0xFF) * 257));
                if (*run.format.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            }
            layouts.push_back(bareParagraphLayout(utf8, attrs, kWidth - 4));
        }
        s.clear();
        cairo_save(s.cr);
        cairo_rectangle(s.cr, 0, 0, kWidth, kHeight);
        cairo_clip(s.cr);
        // Only the lines in view, as a field does.
        double top = 0;
        for (PangoLayout* layout : layouts) {
            if (top > kHeight) break;
            PangoLayoutIter* it = pango_layout_get_iter(layout);
            do {
                PangoRectangle line;
                pango_layout_iter_get_line_extents(it, nullptr, &line);
                if (top + line.y / double(PANGO_SCALE) > kHeight) break;
                cairo_move_to(s.cr, 2 + line.x / double(PANGO_SCALE),
                              2 + top + pango_layout_iter_get_baseline(it) / double(PANGO_SCALE));
                pango_cairo_show_layout_line(s.cr, pango_layout_iter_get_line_readonly(it));
            } while (pango_layout_iter_next_line(it));
            pango_layout_iter_free(it);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            top += logical.height / double(PANGO_SCALE);
        }
        cairo_restore(s.cr);
        cairo_surface_flush(s.surface);
    }
    const FormattedText& text;
    const std::vector<FormattedText::Run> runs;
    std::vector<PangoLayout*> layouts;
};

void textRatio(benchmark::State& state, int paragraphs) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    const String html = makeHtml(paragraphs);
    Surface s;
    const FormattedText parsed = HtmlText::parse(html, baseFormat());
    Bare bare(parsed);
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

// A field holding `words` words in paragraphs of 100, the caret in the middle, drawn once.
struct Typing {
    explicit Typing(int words) : field(makeField(makeHtml(words / 100, words))) {
        field->setType(TextFieldType::INPUT);
        const long middle = field->length() / 2;
        field->setSelection(middle, middle);
        renderField(*field, surface);
        length = field->length();
    }
    // One key and its relayout: a letter, or Backspace taking it back.
    void key() {
        if (typed)
            field->hostKeyDown(backspace);
        else
            field->hostTextInput(u"x");
        typed = !typed;
        benchmark::DoNotOptimize(field->layout().numLines());
    }
    // The redraw that shows it.
    void redraw() { renderField(*field, surface); }
    bool intact() const { return field->length() == length + (typed ? 1 : 0); }
    Surface surface;
    std::shared_ptr<TextField> field;
    long length = 0;
    bool typed = false;
    KeyboardEvent backspace{KeyboardEvent::KEY_DOWN, true, false, 8, Keyboard::BACKSPACE};
};

void BM_KeystrokeRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    Typing large(20000), small(2500);
    double editLarge = 0, editSmall = 0, drawLarge = 0, drawSmall = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        large.key();
        auto t1 = Clock::now();
        large.redraw();
        auto t2 = Clock::now();
        small.key();
        auto t3 = Clock::now();
        small.redraw();
        auto t4 = Clock::now();
        editLarge += std::chrono::duration<double>(t1 - t0).count();
        drawLarge += std::chrono::duration<double>(t2 - t1).count();
        editSmall += std::chrono::duration<double>(t3 - t2).count();
        drawSmall += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["edit_relayout_20000_words_ms"] = 1000 * editLarge / n;
    state.counters["edit_relayout_2500_words_ms"] = 1000 * editSmall / n;
    state.counters["edit_relayout_20000_over_2500_words"] = editSmall > 0 ? editLarge / editSmall : 0;
    state.counters["redraw_20000_words_ms"] = 1000 * drawLarge / n;
    state.counters["redraw_2500_words_ms"] = 1000 * drawSmall / n;
    if (!large.intact() || !small.intact()) state.SkipWithError("the keys did not reach the fields");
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
BENCHMARK(BM_KeystrokeRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
