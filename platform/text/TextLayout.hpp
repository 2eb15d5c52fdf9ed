#pragma once
// Lays out a FormattedText with Pango, one PangoLayout per paragraph (so alignment, margins,
// indent and leading are per paragraph, and an edit lays out again only the paragraphs it
// touched; colours are applied when drawing, so a paragraph whose colours or links alone
// changed keeps its layout), and answers index and position questions in UTF-16 code units.
// Coordinates are "text space": origin at the top left of the first line, before the field's
// gutter and scrolling. Inside, UTF-16 indices map to the UTF-8 byte indices Pango works in;
// the two units of a surrogate pair map to the start of their character.
#include <cairo.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/text/FormattedText.hpp"
#include "platform/text/TextFormat.hpp"

namespace platform {

struct RenderContext;

class TextLayout {
public:
    struct Options {
        // Room for text on a line (the field's width less its gutters); used for wrapping
        // and alignment.
        double availableWidth = 0;
        bool wordWrap = false;
        bool password = false;  // every character shown as '*'
        bool autoDirection = false;  // paragraph direction from its text (bidi field)
        // A long wrapped paragraph is laid out in segments that each start at one of its line
        // starts, so typing in it lays out only what is near the edit. The lines are the same
        // either way (off only to check that).
        bool segmentLongParagraphs = true;
        bool operator==(const Options&) const = default;
    };
    struct Line {
        size_t start;  // first UTF-16 index
        size_t length;  // code units, the paragraph break included on a paragraph's last line
        double x;  // left of the line's text
        double y;  // top
        double width;
        double height;  // without leading
        double ascent;  // top to baseline
        double leading;  // space after the line
        size_t paragraph;
    };
    struct DrawStyle {
        const RenderContext* context = nullptr;  // colour transformation; null for none
        size_t selectionBegin = 0;
        size_t selectionEnd = 0;  // shown when greater than selectionBegin
        bool caret = false;
        size_t caretIndex = 0;
        uint32_t caretColor = 0;
        uint32_t selectionColor = 0x000000;
        uint32_t selectedTextColor = 0xFFFFFF;
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // What changed in the text since the last update: the first `prefix` and the last `suffix`
    // code units, their formats included, are as they were; only what lies between changed.
    struct Edit {
        size_t prefix = 0;
        size_t suffix = 0;
    };

    // Lays out text; emptyFormat gives the metrics of an empty paragraph at the very end. With
    // an edit (and the same options, fonts and empty format as last time) only the paragraphs
    // it touched are looked at; without, every paragraph is compared with the last layout's.
    void update(const FormattedText& text, const TextFormat& emptyFormat, const Options& options,
                const Edit* edit = nullptr);
    // Paragraphs laid out by the last update (the others were reused); for tests and benches.
    size_t lastRelaidParagraphs() const { return m_relaid; }

    size_t length() const { return m_length; }
    // The widest line (margins and indent included) and the height of all lines (the last
    // line's leading excluded); 0 x 0 for an empty text.
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    size_t numLines() const { return m_lines.size(); }
    const Line& line(size_t i) const { return m_lines[i]; }
    const std::vector<Line>& lines() const { return m_lines; }
    // The bottom of line i (its leading excluded).
    double lineBottom(size_t i) const { return m_lines[i].y + m_lines[i].height; }

    // The line holding a character; -1 when index is not a character (index >= length).
    long lineIndexOfChar(size_t index) const;
    // The line a caret at index stands on (the last line for index >= length).
    size_t lineOfCaret(size_t index) const;
    // The line at a height (clamped to the first and last line).
    size_t lineAtY(double y) const;
    // The character under a point, -1 when there is none.
    long charIndexAtPoint(double x, double y) const;
    // The caret position nearest to a point (for clicks and drags).
    size_t caretIndexAtPoint(double x, double y) const;
    // The box of a character; none past the end. A paragraph break has zero width.
    std::optional<Rectangle> charBoundaries(size_t index) const;
    // Where the caret stands before index: x, top and height.
    Rectangle caretRect(size_t index) const;
    // The next or previous caret position (whole characters: surrogate pairs and clusters).
    size_t nextCaretIndex(size_t index) const;
    size_t previousCaretIndex(size_t index) const;
    // The caret position on the line above or below at about the same x (index itself when
    // there is no such line).
    size_t caretIndexOnAdjacentLine(size_t index, int direction) const;
    // Whether the paragraph holding index runs right to left.
    bool isRightToLeft(size_t index) const;

    // Draws the lines that meet [top, bottom) of text space; cr maps text space to the device.
    void draw(cairo_t* cr, double top, double bottom, const DrawStyle& style) const;

private:
    struct Paragraph;
    struct Stretch;
    class Relayout;
    // The steps of an update: where the text changed and which old segments stand for it; in a
    // long paragraph, the old segments before the change kept (returns where layout resumes);
    // the old segments taken out of the table; and the new ones put in their place.
    Stretch findStretch(const String& text, const Edit* edit, bool sameSettings) const;
    size_t keepSegmentsBefore(Stretch& stretch, const FormattedText::Paragraph& first, const Options& options) const;
    std::vector<std::unique_ptr<Paragraph>> takeOld(Stretch& stretch);
    void spliceLines(const Stretch& stretch, std::vector<std::unique_ptr<Paragraph>> next);
    // How many code units at the start and at the end the laid-out text and text share.
    void commonEnds(const String& text, size_t& prefix, size_t& suffix) const;
    size_t paragraphIndexAt(size_t index) const;

    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    std::vector<Line> m_lines;
    Options m_options;
    uint64_t m_generation = 0;  // the fonts' generation at the last update
    TextFormat m_emptyFormat;
    size_t m_length = 0;
    double m_textWidth = 0;
    double m_textHeight = 0;
    std::multiset<double> m_widths;  // every segment's widest line, for textWidth
    size_t m_relaid = 0;
};

}  // namespace platform
