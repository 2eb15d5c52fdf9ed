#include "platform/text/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/display/RenderContext.hpp"
#include "platform/text/FontRegistry.hpp"

namespace platform {

namespace {

constexpr double kPango = PANGO_SCALE;

double alignFactor(const String& align, bool rtl) {
    double f = 0;
    if (align == TextFormatAlign::CENTER) f = 0.5;
    else if (align == TextFormatAlign::RIGHT) f = 1;
    // A right-to-left paragraph of the bidi field starts at the right: "left" means "start".
    if (rtl && f != 0.5) f = 1 - f;
    return f;
}

PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, toUtf8(FontRegistry::instance().resolveFamily(*f.font)).c_str());
    double size = std::clamp(*f.size, 0.5, 2000.0);
    pango_font_description_set_absolute_size(d, size * kPango);
    pango_font_description_set_weight(d, *f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, *f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

void setColor(cairo_t* cr, uint32_t rgb, const RenderContext* ctx) {
    if (ctx) {
        RenderContext::Rgba c = ctx->transform(rgb, 1.0);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    } else {
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    }
}

// What a run's shaping and line breaks depend on: the font, bold, italic, letter spacing, and
// underline (Pango items split where it changes). Colours and links are not among them: a
// paragraph whose runs differ only in those keeps its layout, and draw() applies the colours.
TextFormat shapingOf(const TextFormat& f) {
    TextFormat s;
    s.font = f.font;
    s.size = f.size;
    s.bold = f.bold;
    s.italic = f.italic;
    s.underline = f.underline;
    s.letterSpacing = f.letterSpacing;
    return s;
}

// A paragraph's own format as its layout uses it: the font of an empty paragraph and the
// paragraph members.
TextFormat paragraphShapingOf(const TextFormat& f) {
    TextFormat s = shapingOf(f);
    s.mergeParagraphFrom(f);
    return s;
}

}  // namespace

struct TextLayout::Paragraph {
    // What it was laid out from. A long wrapped paragraph is laid out as several segments,
    // each starting at one of the paragraph's line starts: its text runs on past the part it
    // keeps (`used`) so that the lines it keeps break exactly as in the whole paragraph.
    String text;  // without the break
    // Starts relative to the segment, formats as shapingOf gives them, neighbours that shape
    // alike merged.
    std::vector<FormattedText::Run> runs;
    TextFormat format;  // as paragraphShapingOf gives it
    bool hasBreak = false;  // the kept part ends the paragraph with a break
    bool continuation = false;  // a later segment of its paragraph (no first-line indent)
    bool last = true;  // the paragraph's last segment: it keeps all of its text
    Options options;
    uint64_t fontGeneration = 0;
    size_t used = 0;  // code units kept

    // The text's colours, by the first code unit each covers (relative, ascending); set anew
    // when the layout is kept for a text whose colours changed.
    struct Colour {
        size_t start;
        uint32_t rgb;
    };
    std::vector<Colour> colours;

    // Laid out.
    PangoLayout* layout = nullptr;
    std::string utf8;
    std::vector<uint32_t> u16ToByte;  // text.size() + 1 entries
    struct LocalLine {
        size_t start;  // relative UTF-16
        size_t length;
        double x, y, width, height, ascent;
    };
    std::vector<LocalLine> lines;
    double height = 0;
    double leading = 0;
    double widest = 0;  // its widest line with text, margins and indent included
    double xOffset = 0;
    bool rtl = false;

    // Where it sits now.
    size_t start = 0;
    double y = 0;
    size_t firstLine = 0;  // its first line's index in the layout's lines

    ~Paragraph() {
        if (layout) g_object_unref(layout);
    }
    size_t span() const { return used + (hasBreak ? 1 : 0); }
    bool sameSource(const Paragraph& o) const {
        if (hasBreak != o.hasBreak || continuation != o.continuation || last != o.last || !(options == o.options) ||
            fontGeneration != o.fontGeneration || text != o.text || runs.size() != o.runs.size() ||
            !(format == o.format))
            return false;
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].start != o.runs[i].start || runs[i].end != o.runs[i].end || !(runs[i].format == o.runs[i].format))
                return false;
        return true;
    }
    uint32_t byteOf(size_t rel) const { return u16ToByte[std::min(rel, used)]; }
    size_t u16Of(int byte) const {
        auto it = std::lower_bound(u16ToByte.begin(), u16ToByte.end(), static_cast<uint32_t>(std::max(byte, 0)));
        return static_cast<size_t>(it - u16ToByte.begin());
    }
    // Draws a glyph run from x on a baseline, in the text's colours (or in colour when given),
    // and returns its width.
    double drawRun(cairo_t* cr, PangoLayoutRun* run, double x, double baseline, bool underline,
                   const uint32_t* colour, const RenderContext* ctx) const;
    void encode();
    void layOut();
    // Keeps the first `keep` code units (a line start) and the lines before it.
    void keep(size_t keep);
};

void TextLayout::Paragraph::encode() {
    utf8.clear();
    utf8.reserve(text.size() + 8);
    u16ToByte.assign(text.size() + 1, 0);
    const bool mask = options.password;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = text[i];
        size_t units = 1;
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) {
            // A lone surrogate cannot be UTF-8, and Pango stops reading text at a NUL byte.
            cp = 0xFFFD;
        }
        for (size_t k = 0; k < units; ++k) u16ToByte[i + k] = static_cast<uint32_t>(utf8.size());
        if (mask) cp = u'*';
        if (cp < 0x80) {
            utf8.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        i += units;
    }
    u16ToByte[text.size()] = static_cast<uint32_t>(utf8.size());
}

void TextLayout::Paragraph::layOut() {
    encode();
    used = text.size();
    if (!layout) layout = pango_layout_new(FontRegistry::instance().context());
    fontGeneration = FontRegistry::instance().generation();

    PangoFontDescription* base = describe(format);
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);
    pango_layout_set_auto_dir(layout, options.autoDirection);

    PangoAttrList* attrs = pango_attr_list_new();
    for (const FormattedText::Run& r : runs) {
        const guint b0 = byteOf(r.start);
        const guint b1 = byteOf(r.end);
        if (b1 <= b0) continue;
        const TextFormat& f = r.format;
        auto add = [&](PangoAttribute* a) {
            a->start_index = b0;
            a->end_index = b1;
            pango_attr_list_insert(attrs, a);
        };
        PangoFontDescription* d = describe(f);
        add(pango_attr_font_desc_new(d));
        pango_font_description_free(d);
        if (*f.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (*f.letterSpacing != 0) add(pango_attr_letter_spacing_new(static_cast<int>(*f.letterSpacing * kPango)));
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    const double leftMargin = *format.leftMargin;
    const double rightMargin = *format.rightMargin;
    leading = *format.leading;
    pango_layout_set_indent(layout, continuation ? 0 : static_cast<int>(*format.indent * kPango));
    pango_layout_set_spacing(layout, static_cast<int>(leading * kPango));
    const String& align = *format.align;
    PangoAlignment pa = PANGO_ALIGN_LEFT;
    if (align == TextFormatAlign::CENTER) pa = PANGO_ALIGN_CENTER;
    else if (align == TextFormatAlign::RIGHT) pa = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout, pa);
    const double room = std::max(0.0, options.availableWidth - leftMargin - rightMargin);
    const bool wrap = options.wordWrap && options.availableWidth > 0;
    if (wrap) {
        pango_layout_set_width(layout, std::max(1, static_cast<int>(room * kPango)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_justify(layout, align == TextFormatAlign::JUSTIFY);
    } else {
        pango_layout_set_width(layout, -1);
        pango_layout_set_justify(layout, FALSE);
    }

    rtl = options.autoDirection && pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
    xOffset = leftMargin;
    if (!wrap) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        double w = logical.width / kPango;
        xOffset += std::max(0.0, room - w) * alignFactor(align, rtl);
    }

    lines.clear();
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(it);
        LocalLine l;
        l.start = u16Of(line->start_index);
        l.length = 0;
        l.x = logical.x / kPango + xOffset;
        l.y = logical.y / kPango;
        l.width = logical.width / kPango;
        l.height = logical.height / kPango;
        l.ascent = (baseline - logical.y) / kPango;
        lines.push_back(l);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    keep(text.size());
}

void TextLayout::Paragraph::keep(size_t n) {
    used = std::min(n, text.size());
    while (lines.size() > 1 && lines.back().start >= used) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i].length = (i + 1 < lines.size() ? lines[i + 1].start : span()) - lines[i].start;
    height = lines.back().y + lines.back().height;
    widest = 0;
    const double margins = *format.leftMargin + *format.rightMargin;
    for (size_t li = 0; li < lines.size(); ++li) {
        const size_t chars = lines[li].length - ((li + 1 == lines.size() && hasBreak) ? 1 : 0);
        const double indent = li == 0 && !continuation ? *format.indent : 0;
        if (chars > 0) widest = std::max(widest, lines[li].width + margins + indent);
    }
}

namespace {

// Segments of long wrapped paragraphs: an edit lays out again only the segments it touches
// (and the one before, whose last kept line may change), not the whole paragraph.
constexpr size_t kSegmentChars = 1500;
// How far past kSegmentChars a segment's end looks for the end of a word.
constexpr size_t kWordSearch = 300;

bool breaksWords(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

// Where a segment's text starting at `from` ends: kSegmentChars on, then past the word there,
// so the line before the dropped last line sees the whole next word.
size_t segmentEnd(const String& t, size_t from, size_t end) {
    size_t e = from + kSegmentChars;
    if (e >= end) return end;
    const size_t limit = std::min(end, e + kWordSearch);
    size_t w = e;
    while (w < limit && !breaksWords(t[w])) ++w;
    if (w < limit) e = w;
    if (e < end && e > from && t[e - 1] >= 0xD800 && t[e - 1] <= 0xDBFF) ++e;
    return e;
}

size_t hashOf(StringView text) { return std::hash<StringView>()(text); }

bool isSegmented(const TextLayout::Options& options, const FormattedText::Paragraph& p) {
    return options.segmentLongParagraphs && options.wordWrap && options.availableWidth > 0 && !options.autoDirection &&
           p.end - p.start > 2 * kSegmentChars;
}

}  // namespace

// Where the text changed since the last layout, and the stretch of whole paragraphs around it
// that is laid out again.
struct TextLayout::Stretch {
    bool incremental = false;  // told of the edit, and nothing else changed
    size_t prefix = 0;  // code units unchanged at the start
    size_t suffix = 0;  // and at the end
    size_t from = 0;  // [from, to) of the new text is laid out again
    size_t to = 0;
    size_t oldFirst = 0;  // standing for the old segments [oldFirst, oldLast)
    size_t oldLast = 0;
    size_t newLength = 0;
    long delta = 0;  // the new length less the old
    // Where the old segments were: their lines in the table, their top and their bottom.
    size_t lineFrom = 0;
    size_t lineTo = 0;
    double top = 0;
    double bottom = 0;
};

// Lays out a stretch of paragraphs anew, taking the old segments whose source is the same.
class TextLayout::Relayout {
public:
    Relayout(std::vector<std::unique_ptr<Paragraph>> old, const FormattedText& text, const TextFormat& empty,
             const Options& options, uint64_t generation, const Stretch& stretch);
    // The segments of the paragraphs, the first from resumeAt; relaid counts those laid out.
    std::vector<std::unique_ptr<Paragraph>> run(const std::vector<FormattedText::Paragraph>& paragraphs,
                                                size_t resumeAt, size_t& relaid);

private:
    std::unique_ptr<Paragraph> segment(const FormattedText::Paragraph& p, size_t from, size_t to,
                                       bool continuation) const;
    // An old segment with the same source, taken out of the old ones (its index there).
    std::unique_ptr<Paragraph> reuse(const Paragraph& wanted, size_t& index);
    // Whether an old segment would start at `at` with the same source (where a new layout can
    // stop and the old one carry on).
    bool oldStartsAt(const FormattedText::Paragraph& p, size_t at) const;
    // After the change, a line that starts where an old line started (the text shifted by
    // delta) breaks as before from there on.
    bool oldLineStartsAt(size_t at) const;
    // How much of a segment just laid out, not its paragraph's last, to keep.
    size_t keptLength(const FormattedText::Paragraph& p, const Paragraph& seg) const;
    // Whether a segment kept at `was` stands at its old place in the unchanged end, the old
    // segments after it (the rest of the last paragraph laid out) still there to follow it.
    bool restFollows(const Paragraph& kept, size_t was, size_t index) const;

    std::vector<std::unique_ptr<Paragraph>> m_old;
    const FormattedText& m_text;
    const String& m_all;
    const TextFormat& m_empty;
    const Options& m_options;
    const uint64_t m_generation;
    const Stretch& m_stretch;
    std::unordered_multimap<size_t, size_t> m_oldByText;
    std::vector<size_t> m_oldLineStarts;
};

TextLayout::Relayout::Relayout(std::vector<std::unique_ptr<Paragraph>> old, const FormattedText& text,
                               const TextFormat& empty, const Options& options, uint64_t generation,
                               const Stretch& stretch)
    : m_old(std::move(old)), m_text(text), m_all(text.text()), m_empty(empty), m_options(options),
      m_generation(generation), m_stretch(stretch) {
    for (size_t i = 0; i < m_old.size(); ++i) {
        if (m_old[i]->fontGeneration == generation) m_oldByText.emplace(hashOf(m_old[i]->text), i);
        for (const Paragraph::LocalLine& l : m_old[i]->lines) m_oldLineStarts.push_back(m_old[i]->start + l.start);
    }
}

std::unique_ptr<TextLayout::Paragraph> TextLayout::Relayout::segment(const FormattedText::Paragraph& p, size_t from,
                                                                     size_t to, bool continuation) const {
    auto seg = std::make_unique<Paragraph>();
    seg->text = m_all.substr(from, to - from);
    seg->last = to == p.end;
    seg->hasBreak = seg->last && p.hasBreak;
    seg->continuation = continuation;
    seg->options = m_options;
    seg->fontGeneration = m_generation;
    seg->start = from;
    for (size_t r = m_text.runIndexAt(from); r < m_text.runCount() && m_text.run(r).start < to; ++r) {
        const FormattedText::RunView run = m_text.run(r);
        size_t a = std::max(run.start, from);
        size_t b = std::min(run.end, to);
        if (b <= a) continue;
        const uint32_t rgb = *run.format.color;
        if (seg->colours.empty() || seg->colours.back().rgb != rgb) seg->colours.push_back({a - from, rgb});
        TextFormat shaping = shapingOf(run.format);
        if (!seg->runs.empty() && seg->runs.back().format == shaping)
            seg->runs.back().end = b - from;
        else
            seg->runs.push_back({a - from, b - from, std::move(shaping)});
    }
    if (seg->colours.empty()) seg->colours.push_back({0, *m_empty.color});
    if (p.end > p.start) seg->format = paragraphShapingOf(m_text.formatAt(p.start, m_empty));
    else if (p.hasBreak) seg->format = paragraphShapingOf(m_text.formatAt(p.end, m_empty));
    else seg->format = paragraphShapingOf(m_empty);
    return seg;
}

std::unique_ptr<TextLayout::Paragraph> TextLayout::Relayout::reuse(const Paragraph& wanted, size_t& index) {
    auto range = m_oldByText.equal_range(hashOf(wanted.text));
    for (auto it = range.first; it != range.second; ++it) {
        auto& candidate = m_old[it->second];
        if (candidate && candidate->sameSource(wanted)) {
            index = it->second;
            auto taken = std::move(candidate);
            m_oldByText.erase(it);
            return taken;
        }
    }
    return nullptr;
}

bool TextLayout::Relayout::oldStartsAt(const FormattedText::Paragraph& p, size_t at) const {
    const size_t to = segmentEnd(m_all, at, p.end);
    auto range = m_oldByText.equal_range(hashOf(StringView(m_all).substr(at, to - at)));
    if (range.first == range.second) return false;
    const std::unique_ptr<Paragraph> wanted = segment(p, at, to, true);
    for (auto it = range.first; it != range.second; ++it)
        if (m_old[it->second] && m_old[it->second]->sameSource(*wanted)) return true;
    return false;
}

bool TextLayout::Relayout::oldLineStartsAt(size_t at) const {
    const long delta = m_stretch.delta;
    if (at < m_stretch.newLength - m_stretch.suffix || static_cast<long>(at) - delta < 0) return false;
    const size_t was = static_cast<size_t>(static_cast<long>(at) - delta);
    return std::binary_search(m_oldLineStarts.begin(), m_oldLineStarts.end(), was);
}

size_t TextLayout::Relayout::keptLength(const FormattedText::Paragraph& p, const Paragraph& seg) const {
    // Every line but the last (it may run on into the next text), or up to an earlier line
    // where the old layout has a segment that can carry on unchanged.
    const auto& lines = seg.lines;
    for (size_t li = 1; li + 1 < lines.size(); ++li)
        if (oldStartsAt(p, seg.start + lines[li].start)) return lines[li].start;
    // Else where the lines fall back into step with the old ones: the next segment, from
    // there, reaches an old segment's start within its lines.
    for (size_t li = 1; li + 1 < lines.size(); ++li)
        if (oldLineStartsAt(seg.start + lines[li].start)) return lines[li].start;
    return lines.back().start;
}

bool TextLayout::Relayout::restFollows(const Paragraph& kept, size_t was, size_t index) const {
    return !kept.last && kept.start >= m_stretch.newLength - m_stretch.suffix &&
           static_cast<long>(kept.start) - m_stretch.delta == static_cast<long>(was) &&
           std::all_of(m_old.begin() + long(index) + 1, m_old.end(), [](const auto& o) { return o != nullptr; });
}

std::vector<std::unique_ptr<TextLayout::Paragraph>> TextLayout::Relayout::run(
    const std::vector<FormattedText::Paragraph>& paragraphs, size_t resumeAt, size_t& relaid) {
    std::vector<std::unique_ptr<Paragraph>> next;
    relaid = 0;
    for (const FormattedText::Paragraph& p : paragraphs) {
        const bool segmented = isSegmented(m_options, p);
        size_t from = p.start == paragraphs.front().start ? resumeAt : p.start;
        bool continuation = from != p.start;
        for (;;) {
            const size_t to = segmented ? segmentEnd(m_all, from, p.end) : p.end;
            std::unique_ptr<Paragraph> seg = segment(p, from, to, continuation);
            size_t index = 0;
            if (auto kept = reuse(*seg, index)) {
                const size_t was = kept->start;
                kept->start = from;
                kept->colours = std::move(seg->colours);
                seg = std::move(kept);
                if (restFollows(*seg, was, index)) {
                    next.push_back(std::move(seg));
                    for (size_t j = index + 1; j < m_old.size(); ++j) {
                        m_old[j]->start = static_cast<size_t>(static_cast<long>(m_old[j]->start) + m_stretch.delta);
                        next.push_back(std::move(m_old[j]));
                    }
                    return next;
                }
            } else {
                seg->layOut();
                ++relaid;
                if (!seg->last && seg->lines.size() > 1) seg->keep(keptLength(p, *seg));
            }
            from += seg->used;
            const bool reachedEnd = seg->last;  // a last segment keeps all of its text
            next.push_back(std::move(seg));
            if (reachedEnd) break;
            continuation = true;
        }
    }
    return next;
}

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

void TextLayout::commonEnds(const String& all, size_t& prefix, size_t& suffix) const {
    // The laid-out text is each segment's kept text, with a break after it where it has one.
    constexpr char16_t kBreak = FormattedText::PARAGRAPH_BREAK;
    prefix = 0;
    for (const auto& p : m_paragraphs) {
        size_t k = 0;
        while (k < p->used && prefix < all.size() && p->text[k] == all[prefix]) ++k, ++prefix;
        if (k < p->used) break;
        if (!p->hasBreak) continue;
        if (prefix >= all.size() || all[prefix] != kBreak) break;
        ++prefix;
    }
    suffix = 0;
    auto more = [&](char16_t c) {
        if (suffix >= m_length - prefix || suffix >= all.size() - prefix || all[all.size() - 1 - suffix] != c)
            return false;
        ++suffix;
        return true;
    };
    for (auto it = m_paragraphs.rbegin(); it != m_paragraphs.rend(); ++it) {
        const Paragraph& p = **it;
        if (p.hasBreak && !more(kBreak)) return;
        for (size_t k = p.used; k > 0; --k)
            if (!more(p.text[k - 1])) return;
    }
}

TextLayout::Stretch TextLayout::findStretch(const String& all, const Edit* edit, bool sameSettings) const {
    Stretch st;
    st.newLength = all.size();
    st.to = st.newLength;
    st.oldLast = m_paragraphs.size();
    st.delta = static_cast<long>(st.newLength) - static_cast<long>(m_length);
    st.incremental = edit && !m_paragraphs.empty() && sameSettings;
    if (!st.incremental) {
        // Every paragraph, compared with the last layout's by content.
        commonEnds(all, st.prefix, st.suffix);
        return st;
    }
    // The paragraphs the edit touched.
    const size_t shorter = std::min(m_length, st.newLength);
    st.prefix = std::min(edit->prefix, shorter);
    st.suffix = std::min(edit->suffix, shorter - st.prefix);
    st.from = st.prefix;
    while (st.from > 0 && all[st.from - 1] != FormattedText::PARAGRAPH_BREAK) --st.from;
    st.to = st.newLength - st.suffix;
    while (st.to < st.newLength && all[st.to] != FormattedText::PARAGRAPH_BREAK) ++st.to;
    if (st.to < st.newLength) ++st.to;  // with its break
    const size_t oldTo = st.to + m_length - st.newLength;  // a paragraph start of the old text, or its end
    auto firstAt = [&](size_t at) {
        return static_cast<size_t>(
            std::lower_bound(m_paragraphs.begin(), m_paragraphs.end(), at,
                             [](const std::unique_ptr<Paragraph>& p, size_t i) { return p->start < i; }) -
            m_paragraphs.begin());
    };
    st.oldFirst = firstAt(st.from);
    st.oldLast = oldTo >= m_length ? m_paragraphs.size() : firstAt(oldTo);
    return st;
}

size_t TextLayout::keepSegmentsBefore(Stretch& st, const FormattedText::Paragraph& first,
                                      const Options& options) const {
    // In a long paragraph cut in segments, the old segments wholly before the change (far
    // enough from it that they would be cut the same) stay as they are, and the layout resumes
    // after them.
    if (!st.incremental || !isSegmented(options, first)) return st.from;
    size_t k = st.oldFirst;
    while (k < st.oldLast && !m_paragraphs[k]->last &&
           m_paragraphs[k]->start + m_paragraphs[k]->text.size() + kWordSearch + 1 <= st.prefix)
        ++k;
    if (k == st.oldFirst) return st.from;
    st.oldFirst = k;
    return m_paragraphs[k - 1]->start + m_paragraphs[k - 1]->used;
}

std::vector<std::unique_ptr<TextLayout::Paragraph>> TextLayout::takeOld(Stretch& st) {
    const size_t n = m_paragraphs.size();
    st.lineFrom = st.oldFirst < n ? m_paragraphs[st.oldFirst]->firstLine : m_lines.size();
    st.lineTo = st.oldLast < n ? m_paragraphs[st.oldLast]->firstLine : m_lines.size();
    auto topOf = [&](size_t i) {
        if (i < n) return m_paragraphs[i]->y;
        if (n == 0) return 0.0;
        const Paragraph& lastOne = *m_paragraphs.back();
        return lastOne.y + lastOne.height + lastOne.leading;
    };
    st.top = topOf(st.oldFirst);
    st.bottom = topOf(st.oldLast);
    for (size_t i = st.oldFirst; i < st.oldLast; ++i) m_widths.erase(m_widths.find(m_paragraphs[i]->widest));
    return {std::make_move_iterator(m_paragraphs.begin() + long(st.oldFirst)),
            std::make_move_iterator(m_paragraphs.begin() + long(st.oldLast))};
}

void TextLayout::update(const FormattedText& text, const TextFormat& emptyFormat, const Options& options,
                        const Edit* edit) {
    const TextFormat empty = emptyFormat.resolved();
    const uint64_t generation = FontRegistry::instance().generation();
    const bool sameSettings = options == m_options && generation == m_generation && empty == m_emptyFormat;
    Stretch stretch = findStretch(text.text(), edit, sameSettings);
    const std::vector<FormattedText::Paragraph> paragraphs = text.paragraphs(stretch.from, stretch.to);
    const size_t resumeAt = keepSegmentsBefore(stretch, paragraphs.front(), options);
    Relayout relayout(takeOld(stretch), text, empty, options, generation, stretch);
    std::vector<std::unique_ptr<Paragraph>> next = relayout.run(paragraphs, resumeAt, m_relaid);
    m_options = options;
    m_generation = generation;
    m_emptyFormat = empty;
    m_length = stretch.newLength;
    spliceLines(stretch, std::move(next));
}

void TextLayout::spliceLines(const Stretch& st, std::vector<std::unique_ptr<Paragraph>> next) {
    const size_t oldFirst = st.oldFirst, oldLast = st.oldLast, lineFrom = st.lineFrom, lineTo = st.lineTo;
    const long delta = st.delta;
    // The new stretch's lines, from where the old one's started.
    std::vector<Line> lines;
    double y = st.top;
    for (size_t k = 0; k < next.size(); ++k) {
        Paragraph& p = *next[k];
        p.y = y;
        p.firstLine = lineFrom + lines.size();
        for (const Paragraph::LocalLine& l : p.lines)
            lines.push_back({p.start + l.start, l.length, l.x, y + l.y, l.width, l.height, l.ascent, p.leading,
                             oldFirst + k});
        y += p.height + p.leading;
        m_widths.insert(p.widest);
    }
    // What follows moves by as much as the stretch grew, in characters, height, lines and
    // paragraphs.
    const double dy = y - st.bottom;
    const long dLines = static_cast<long>(lines.size()) - static_cast<long>(lineTo - lineFrom);
    const long dParagraphs = static_cast<long>(next.size()) - static_cast<long>(oldLast - oldFirst);
    for (size_t i = oldLast; i < m_paragraphs.size(); ++i) {
        Paragraph& p = *m_paragraphs[i];
        p.start = static_cast<size_t>(static_cast<long>(p.start) + delta);
        p.y += dy;
        p.firstLine = static_cast<size_t>(static_cast<long>(p.firstLine) + dLines);
    }
    for (size_t i = lineTo; i < m_lines.size(); ++i) {
        Line& l = m_lines[i];
        l.start = static_cast<size_t>(static_cast<long>(l.start) + delta);
        l.y += dy;
        l.paragraph = static_cast<size_t>(static_cast<long>(l.paragraph) + dParagraphs);
    }
    if (dParagraphs == 0) {
        std::move(next.begin(), next.end(), m_paragraphs.begin() + long(oldFirst));
    } else {
        m_paragraphs.erase(m_paragraphs.begin() + long(oldFirst), m_paragraphs.begin() + long(oldLast));
        m_paragraphs.insert(m_paragraphs.begin() + long(oldFirst), std::make_move_iterator(next.begin()),
                            std::make_move_iterator(next.end()));
    }
    if (dLines == 0) {
        std::copy(lines.begin(), lines.end(), m_lines.begin() + long(lineFrom));
    } else {
        m_lines.erase(m_lines.begin() + long(lineFrom), m_lines.begin() + long(lineTo));
        m_lines.insert(m_lines.begin() + long(lineFrom), lines.begin(), lines.end());
    }
    m_textWidth = m_widths.empty() ? 0 : *m_widths.rbegin();
    m_textHeight = m_length == 0 ? 0 : m_lines.back().y + m_lines.back().height;
}

size_t TextLayout::paragraphIndexAt(size_t index) const {
    auto it = std::upper_bound(m_paragraphs.begin(), m_paragraphs.end(), index,
                               [](size_t i, const std::unique_ptr<Paragraph>& p) { return i < p->start; });
    return it == m_paragraphs.begin() ? 0 : static_cast<size_t>(it - m_paragraphs.begin()) - 1;
}

size_t TextLayout::lineOfCaret(size_t index) const {
    if (m_lines.empty()) return 0;
    index = std::min(index, m_length);
    const size_t pi = paragraphIndexAt(index);
    const Paragraph& p = *m_paragraphs[pi];
    int line = 0, x = 0;
    pango_layout_index_to_line_x(p.layout, static_cast<int>(p.byteOf(index - p.start)), FALSE, &line, &x);
    const size_t local = std::min(static_cast<size_t>(std::max(line, 0)), p.lines.size() - 1);
    return std::min(p.firstLine + local, m_lines.size() - 1);
}

long TextLayout::lineIndexOfChar(size_t index) const {
    if (index >= m_length) return -1;
    return static_cast<long>(lineOfCaret(index));
}

size_t TextLayout::lineAtY(double y) const {
    if (m_lines.empty()) return 0;
    // The last line whose top is at or above y.
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), y, [](double v, const Line& l) { return v < l.y; });
    return it == m_lines.begin() ? 0 : static_cast<size_t>(it - m_lines.begin()) - 1;
}

long TextLayout::charIndexAtPoint(double x, double y) const {
    if (m_lines.empty() || m_length == 0) return -1;
    if (y < 0 || y >= m_lines.back().y + m_lines.back().height) return -1;
    const Line& line = m_lines[lineAtY(y)];
    if (y >= line.y + line.height) return -1;  // in the leading
    if (x < line.x || x >= line.x + line.width) return -1;
    const Paragraph& p = *m_paragraphs[line.paragraph];
    int byte = 0, trailing = 0;
    if (!pango_layout_xy_to_index(p.layout, static_cast<int>((x - p.xOffset) * kPango),
                                  static_cast<int>((y - p.y) * kPango), &byte, &trailing))
        return -1;
    size_t rel = p.u16Of(byte);
    if (rel >= p.used) return -1;
    return static_cast<long>(p.start + rel);
}

size_t TextLayout::caretIndexAtPoint(double x, double y) const {
    if (m_lines.empty()) return 0;
    const Line& line = m_lines[lineAtY(y)];
    const Paragraph& p = *m_paragraphs[line.paragraph];
    // Keep y inside the line so Pango answers for that line.
    double ly = std::clamp(y, line.y, line.y + std::max(0.0, line.height - 0.01)) - p.y;
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(p.layout, static_cast<int>((x - p.xOffset) * kPango), static_cast<int>(ly * kPango),
                             &byte, &trailing);
    size_t rel = p.u16Of(byte);
    if (trailing > 0 && rel < p.used) {
        const char* s = p.utf8.c_str() + byte;
        const char* e = s;
        for (int k = 0; k < trailing; ++k) e = g_utf8_next_char(e);
        rel = p.u16Of(static_cast<int>(e - p.utf8.c_str()));
    }
    // A caret never stands after a line's own break: that is the next line's start.
    const size_t lineEnd = line.start + line.length;
    size_t index = std::min(p.start + rel, m_length);
    const bool endsWithBreak = line.length > 0 && lineEnd - 1 < m_length && lineEnd - 1 >= line.start &&
                               index >= lineEnd && p.hasBreak && lineEnd == p.start + p.span();
    if (endsWithBreak) index = lineEnd - 1;
    return index;
}

std::optional<Rectangle> TextLayout::charBoundaries(size_t index) const {
    if (index >= m_length || m_paragraphs.empty()) return std::nullopt;
    const size_t pi = paragraphIndexAt(index);
    const Paragraph& p = *m_paragraphs[pi];
    PangoRectangle r;
    pango_layout_index_to_pos(p.layout, static_cast<int>(p.byteOf(index - p.start)), &r);
    double x = r.x / kPango, w = r.width / kPango;
    if (w < 0) {  // right-to-left characters report a negative width
        x += w;
        w = -w;
    }
    if (index - p.start >= p.used) w = 0;  // the paragraph break
    return Rectangle(x + p.xOffset, p.y + r.y / kPango, w, r.height / kPango);
}

Rectangle TextLayout::caretRect(size_t index) const {
    if (m_paragraphs.empty()) return Rectangle(0, 0, 0, 0);
    index = std::min(index, m_length);
    const size_t pi = paragraphIndexAt(index);
    const Paragraph& p = *m_paragraphs[pi];
    PangoRectangle strong;
    pango_layout_get_cursor_pos(p.layout, static_cast<int>(p.byteOf(index - p.start)), &strong, nullptr);
    return Rectangle(strong.x / kPango + p.xOffset, p.y + strong.y / kPango, 0, strong.height / kPango);
}

size_t TextLayout::nextCaretIndex(size_t index) const {
    if (index >= m_length || m_paragraphs.empty()) return m_length;
    const Paragraph& p = *m_paragraphs[paragraphIndexAt(index)];
    size_t rel = index - p.start;
    if (rel >= p.used) return index + 1;  // over the break
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(p.layout, &n);
    // Character number of rel, then the next cursor position after it.
    glong ch = g_utf8_pointer_to_offset(p.utf8.c_str(), p.utf8.c_str() + p.byteOf(rel));
    for (glong c = ch + 1; c < n; ++c) {
        if (attrs[c].is_cursor_position) {
            const char* at = g_utf8_offset_to_pointer(p.utf8.c_str(), c);
            return p.start + p.u16Of(static_cast<int>(at - p.utf8.c_str()));
        }
    }
    return p.start + p.used;
}

size_t TextLayout::previousCaretIndex(size_t index) const {
    if (index == 0 || m_paragraphs.empty()) return 0;
    index = std::min(index, m_length);
    // The segment holding the character before the caret.
    const Paragraph& p = *m_paragraphs[paragraphIndexAt(index - 1)];
    size_t rel = index - p.start;
    if (rel > p.used) return index - 1;  // back over the break
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(p.layout, &n);
    glong ch = g_utf8_pointer_to_offset(p.utf8.c_str(), p.utf8.c_str() + p.byteOf(rel));
    for (glong c = ch - 1; c > 0; --c) {
        if (attrs[c].is_cursor_position) {
            const char* at = g_utf8_offset_to_pointer(p.utf8.c_str(), c);
            return p.start + p.u16Of(static_cast<int>(at - p.utf8.c_str()));
        }
    }
    return p.start;
}

size_t TextLayout::caretIndexOnAdjacentLine(size_t index, int direction) const {
    if (m_lines.empty()) return index;
    size_t li = lineOfCaret(index);
    if ((direction < 0 && li == 0) || (direction > 0 && li + 1 >= m_lines.size())) return index;
    const Line& target = m_lines[li + (direction < 0 ? -1 : 1)];
    Rectangle here = caretRect(index);
    return caretIndexAtPoint(here.x, target.y + target.height / 2);
}

bool TextLayout::isRightToLeft(size_t index) const {
    if (m_paragraphs.empty()) return false;
    return m_paragraphs[paragraphIndexAt(std::min(index, m_length))]->rtl;
}

namespace {

void drawUnderline(cairo_t* cr, PangoFont* font, double x, double baseline, double width) {
    PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
    const double pos = pango_font_metrics_get_underline_position(m) / kPango;
    const double thick = std::max(1.0, pango_font_metrics_get_underline_thickness(m) / kPango);
    pango_font_metrics_unref(m);
    cairo_rectangle(cr, x, baseline - pos, width, thick);
    cairo_fill(cr);
}

}  // namespace

double TextLayout::Paragraph::drawRun(cairo_t* cr, PangoLayoutRun* run, double x, double baseline, bool underline,
                                      const uint32_t* colour, const RenderContext* ctx) const {
    PangoGlyphString* glyphs = run->glyphs;
    PangoFont* font = run->item->analysis.font;
    const double width = pango_glyph_string_get_width(glyphs) / kPango;
    const auto offset = static_cast<uint32_t>(run->item->offset);
    // The colours within the run, by the byte each starts at (relative to the run).
    std::vector<std::pair<uint32_t, uint32_t>> changes;
    if (colour) {
        changes.push_back({0, *colour});  // the selected text's
    } else {
        const size_t a = u16Of(static_cast<int>(offset));
        const size_t b = u16Of(static_cast<int>(offset) + run->item->length);
        auto it = std::upper_bound(colours.begin(), colours.end(), a,
                                   [](size_t i, const Colour& c) { return i < c.start; });
        changes.push_back({0, it == colours.begin() ? colours.front().rgb : std::prev(it)->rgb});
        for (; it != colours.end() && it->start < b; ++it) changes.push_back({byteOf(it->start) - offset, it->rgb});
    }
    if (changes.size() == 1) {
        setColor(cr, changes.front().second, ctx);
        cairo_move_to(cr, x, baseline);
        pango_cairo_show_glyph_item(cr, utf8.c_str(), run);
        if (underline) drawUnderline(cr, font, x, baseline, width);
        return width;
    }
    // Else the glyphs in visual order, a stretch of one colour at a time, each glyph in the
    // colour of the character its cluster starts with.
    auto colourOf = [&](int glyph) {
        const auto byte = static_cast<uint32_t>(glyphs->log_clusters[glyph]);
        size_t k = changes.size() - 1;
        while (k > 0 && changes[k].first > byte) --k;
        return changes[k].second;
    };
    for (int i = 0; i < glyphs->num_glyphs;) {
        const uint32_t rgb = colourOf(i);
        int j = i;
        int w = 0;
        while (j < glyphs->num_glyphs && colourOf(j) == rgb) w += glyphs->glyphs[j++].geometry.width;
        PangoGlyphString part{};
        part.num_glyphs = j - i;
        part.glyphs = glyphs->glyphs + i;
        part.log_clusters = glyphs->log_clusters + i;
        setColor(cr, rgb, ctx);
        cairo_move_to(cr, x, baseline);
        pango_cairo_show_glyph_string(cr, font, &part);
        if (underline) drawUnderline(cr, font, x, baseline, w / kPango);
        x += w / kPango;
        i = j;
    }
    return width;
}

void TextLayout::draw(cairo_t* cr, double top, double bottom, const DrawStyle& style) const {
    const RenderContext* ctx = style.context;
    const bool maskMode = ctx && ctx->maskMode;
    // From the paragraph the top line falls in.
    const size_t firstShown = m_lines.empty() ? 0 : m_lines[lineAtY(top)].paragraph;
    for (size_t pi = firstShown; pi < m_paragraphs.size(); ++pi) {
        const Paragraph& p = *m_paragraphs[pi];
        if (p.y > bottom) break;
        if (p.y + p.height < top) continue;
        const size_t selA = std::max(style.selectionBegin, p.start);
        const size_t selB = std::min(style.selectionEnd, p.start + p.span());
        const bool selected = style.selectionEnd > style.selectionBegin && selB > selA;
        PangoLayoutIter* it = pango_layout_get_iter(p.layout);
        size_t lineNo = 0;
        do {
            if (lineNo++ >= p.lines.size()) break;  // lines past what the segment keeps
            PangoRectangle lineRect;
            pango_layout_iter_get_line_extents(it, nullptr, &lineRect);
            const double ly = p.y + lineRect.y / kPango;
            const double lh = lineRect.height / kPango;
            if (ly > bottom) break;
            if (ly + lh < top) continue;
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            const double baseline = p.y + pango_layout_iter_get_baseline(it) / kPango;

            // Selection boxes of this line.
            std::vector<double> boxes;
            if (selected) {
                int* ranges = nullptr;
                int n = 0;
                pango_layout_line_get_x_ranges(line, static_cast<int>(p.byteOf(selA - p.start)),
                                               static_cast<int>(p.byteOf(selB - p.start)), &ranges, &n);
                for (int k = 0; k < n; ++k) {
                    boxes.push_back(p.xOffset + ranges[2 * k] / kPango);
                    boxes.push_back(p.xOffset + ranges[2 * k + 1] / kPango);
                }
                g_free(ranges);
            }
            if (!boxes.empty() && !maskMode) {
                setColor(cr, style.selectionColor, ctx);
                for (size_t k = 0; k + 1 < boxes.size(); k += 2)
                    cairo_rectangle(cr, boxes[k], ly, boxes[k + 1] - boxes[k], lh);
                cairo_fill(cr);
            }

            // The line's glyph runs, each in its own colour, twice where selected (the second
            // time in the selected-text colour, clipped to the selection).
            for (int pass = 0; pass < (boxes.empty() ? 1 : 2); ++pass) {
                if (pass == 1) {
                    cairo_save(cr);
                    for (size_t k = 0; k + 1 < boxes.size(); k += 2)
                        cairo_rectangle(cr, boxes[k], ly, boxes[k + 1] - boxes[k], lh);
                    cairo_clip(cr);
                }
                // Runs in visual order from the line's left edge (the iterator's own run
                // positions are not reliable on a copy, so they are summed here).
                double rx = p.xOffset + lineRect.x / kPango;
                for (GSList* node = line->runs; node; node = node->next) {
                    auto* run = static_cast<PangoLayoutRun*>(node->data);
                    bool underline = false;
                    for (GSList* a = run->item->analysis.extra_attrs; a; a = a->next) {
                        auto* attr = static_cast<PangoAttribute*>(a->data);
                        if (attr->klass->type == PANGO_ATTR_UNDERLINE)
                            underline = reinterpret_cast<PangoAttrInt*>(attr)->value != PANGO_UNDERLINE_NONE;
                    }
                    rx += p.drawRun(cr, run, rx, baseline, underline, pass == 1 ? &style.selectedTextColor : nullptr,
                                    ctx);
                }
                if (pass == 1) cairo_restore(cr);
            }
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
    }

    if (style.caret && !maskMode) {
        Rectangle c = caretRect(style.caretIndex);
        if (c.height <= 0) c.height = 12;
        setColor(cr, style.caretColor, ctx);
        cairo_rectangle(cr, std::floor(c.x), c.y, 1, c.height);
        cairo_fill(cr);
    }
}

}  // namespace platform
