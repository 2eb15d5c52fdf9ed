/*
 * Keeps formatted text, a cached line layout, a selection and scroll positions in step for a text
 * field that can be shown or edited. Edits change the content, widen a pending edit range through
 * noteEdit and mark the layout stale; the lines are computed later, when a getter, an input
 * handler or painting calls ensureLayout. That step also resizes an auto-sized box and pulls the
 * scroll positions back into range. Key, pointer and host text input end in moveCaret, userInsert
 * or userDelete, and the last two raise the change event. The selection is an anchor and a caret,
 * offsets into the content that may stand in either order.
 */
#include "platform/text/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/events/TextEvent.hpp"
#include "platform/system/Browser.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/HtmlText.hpp"

namespace platform {

namespace {

// Slack in pixels for comparing line edges with the visible height, so that rounding in summed
// line heights does not reject a line that just fits.
constexpr double kEpsilon = 0.01;

[[noreturn]] void outOfBounds() { throw RangeError(u"The index is outside the text."); }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Letters outside ASCII go through the string conversions, and a result longer than one code unit
// is passed over. Getting c itself back means there is no usable other case, which filterTyped
// tests for.
char16_t otherCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    String s(1, c);
    String up = toUpperCase(s);
    if (up.size() == 1 && up[0] != c) return up[0];
    String low = toLowerCase(s);
    if (low.size() == 1 && low[0] != c) return low[0];
    return c;
}

}  // namespace

TextField::TextField(MakeKey makeKey) : InteractiveObject(makeKey), m_defaultFormat(TextFormat::fieldDefaults()) {}

// A drag in progress has listeners on the stage, which can outlive the field, so they have to come
// off here.
TextField::~TextField() { endDrag(); }

void TextField::postConstruct() {
    InteractiveObject::postConstruct();
    // These listen on the field itself; the move and release handlers of a drag go on the stage,
    // and just for as long as the drag lasts.
    addEventListener(MouseEvent::MOUSE_DOWN, bind(this, &TextField::onMouseDown));
    addEventListener(MouseEvent::CLICK, bind(this, &TextField::onClick));
    addEventListener(MouseEvent::MOUSE_WHEEL, bind(this, &TextField::onWheel));
    addEventListener(FocusEvent::FOCUS_IN, bind(this, &TextField::onFocus));
    addEventListener(FocusEvent::FOCUS_OUT, bind(this, &TextField::onFocus));
}

// The table is built once, on first use, and chained to the parent class's table. The two string
// properties go through lambdas that convert the incoming value with toString first.
const PropertyTable& TextField::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&InteractiveObject::properties());
        p.add(u"text", [](const PropertyHost& h) { return Value(static_cast<const TextField&>(h).text()); },
              [](PropertyHost& h, const Value& v) { static_cast<TextField&>(h).setText(v.toString()); })
            .add(u"htmlText", [](const PropertyHost& h) { return Value(static_cast<const TextField&>(h).htmlText()); },
                 [](PropertyHost& h, const Value& v) { static_cast<TextField&>(h).setHtmlText(v.toString()); })
            .add(u"textColor", &TextField::textColor, &TextField::setTextColor)
            .add(u"scrollV", &TextField::scrollV, &TextField::setScrollV)
            .add(u"scrollH", &TextField::scrollH, &TextField::setScrollH)
            .add(u"maxScrollV", &TextField::maxScrollV)
            .add(u"bottomScrollV", &TextField::bottomScrollV)
            .add(u"textWidth", &TextField::textWidth)
            .add(u"textHeight", &TextField::textHeight)
            .add(u"numLines", &TextField::numLines)
            .add(u"length", &TextField::length)
            .add(u"maxChars", &TextField::maxChars, &TextField::setMaxChars)
            .add(u"multiline", &TextField::multiline, &TextField::setMultiline)
            .add(u"wordWrap", &TextField::wordWrap, &TextField::setWordWrap)
            .add(u"selectable", &TextField::selectable, &TextField::setSelectable)
            .add(u"border", &TextField::border, &TextField::setBorder)
            .add(u"borderColor", &TextField::borderColor, &TextField::setBorderColor)
            .add(u"background", &TextField::background, &TextField::setBackground)
            .add(u"backgroundColor", &TextField::backgroundColor, &TextField::setBackgroundColor)
            .add(u"displayAsPassword", &TextField::displayAsPassword, &TextField::setDisplayAsPassword)
            .add(u"embedFonts", &TextField::embedFonts, &TextField::setEmbedFonts);
        return p;
    }();
    return t;
}

// --- layout

void TextField::noteEdit(size_t begin, size_t end) {
    // Once the edit is unknown the next layout starts from nothing, so there is no range worth
    // tracking until ensureLayout resets the flag.
    if (m_editUnknown) return;
    // Prefix and suffix count the untouched characters at each end, and several edits merge by
    // taking the minimum. With 10 characters, replacing 3 to 5 gives prefix 3 and suffix 5; a
    // further edit at 8 gives 3 and 2. Call this before the content changes, because the suffix is
    // measured from the old length.
    m_edit.prefix = std::min(m_edit.prefix, begin);
    m_edit.suffix = std::min(m_edit.suffix, m_content.length() - std::min(end, m_content.length()));
}

// Belongs after the content has changed: a shorter text can leave the anchor or caret past its
// end, and later edits use both as offsets.
void TextField::contentChanged() {
    m_layoutDirty = true;
    m_anchor = std::min(m_anchor, m_content.length());
    m_caret = std::min(m_caret, m_content.length());
    invalidate();
}

// A setting can move line breaks anywhere while the text stays the same, so an edit range would
// tell the layout too little and the whole text is laid out again.
void TextField::settingsChanged() {
    m_layoutDirty = true;
    m_editUnknown = true;
    invalidate();
}

// Every reader of m_layout has to come through here first. It is const because getters trigger it,
// and it costs two comparisons when nothing is stale.
void TextField::ensureLayout() const {
    // The steps below call maxScrollV and maxScrollH, which call back into this method; the flag
    // lets them read the layout just made instead of recursing.
    if (m_inLayout) return;
    // A change in the font registry can alter glyph widths without any edit to this field, so its
    // generation counts as a reason to lay out again.
    const uint64_t generation = FontRegistry::instance().generation();
    if (!m_layoutDirty && generation == m_fontGeneration) return;
    m_inLayout = true;
    TextLayout::Options o;
    o.availableWidth = visibleWidth();
    o.wordWrap = m_wordWrap;
    o.password = m_password;
    o.autoDirection = autoDirection();
    // Without wrapping the width never matters to the lines, so an auto-sized field lays out
    // once and then takes its size from the text.
    m_layout.update(m_content, m_defaultFormat, o, m_editUnknown ? nullptr : &m_edit);
    m_layoutDirty = false;
    m_editUnknown = false;
    // The largest value is neutral for the minimum in noteEdit, so the next edit sets both ends by
    // itself.
    m_edit = {SIZE_MAX, SIZE_MAX};
    m_fontGeneration = generation;
    // Comes before the scroll clamps, because both maxima depend on the box size that may change
    // here.
    const_cast<TextField*>(this)->applyAutoSize();
    // Content changes keep the scroll positions inside their ranges (no "scroll" event: only
    // the user's and the code's own scrolling raise it).
    m_scrollV = std::clamp(m_scrollV, 1, maxScrollV());
    m_scrollH = std::clamp(m_scrollH, 0.0, maxScrollH());
    m_inLayout = false;
}

// Fits the box to the text plus a gutter on each side. With word wrap the width is an input to the
// lines, so just the height follows the text.
void TextField::applyAutoSize() {
    if (m_autoSize == TextFieldAutoSize::NONE) return;
    const double h = m_layout.textHeight() + 2 * GUTTER;
    if (!m_wordWrap) {
        const double w = m_layout.textWidth() + 2 * GUTTER;
        // The box is in local units and x in the parent's, hence the scale. Shrinking from 100 to
        // 60 at scale 1 gives 40: a centred field moves right by 20 and a right-aligned one by 40,
        // which keeps the centre or the right edge in place.
        const double dw = (m_boxWidth - w) * scaleX();
        if (m_autoSize == TextFieldAutoSize::CENTER && dw != 0) DisplayObject::setX(DisplayObject::x() + dw / 2);
        else if (m_autoSize == TextFieldAutoSize::RIGHT && dw != 0) DisplayObject::setX(DisplayObject::x() + dw);
        if (w != m_boxWidth) {
            m_boxWidth = w;
            invalidate();
        }
    }
    if (h != m_boxHeight) {
        m_boxHeight = h;
        invalidate();
    }
}

const TextLayout& TextField::layout() const {
    ensureLayout();
    return m_layout;
}

// --- content

void TextField::setText(StringView text) {
    // The entire text is replaced, so no common prefix or suffix is claimed. Earlier character
    // formats are lost, the caret goes to the end, and no change event is raised.
    m_editUnknown = true;
    m_content = FormattedText(text, m_defaultFormat);
    m_anchor = m_caret = m_content.length();
    contentChanged();
}

String TextField::htmlText() const { return HtmlText::toHtml(m_content, m_defaultFormat); }

void TextField::setHtmlText(StringView html) {
    m_editUnknown = true;
    m_content = HtmlText::parse(html, m_defaultFormat);
    m_anchor = m_caret = m_content.length();
    contentChanged();
}

// New text continues the format of the last character, or the default format in an empty field.
// The caret and anchor stay where they were.
void TextField::appendText(StringView text) {
    const size_t end = m_content.length();
    TextFormat f = end > 0 ? m_content.formatAt(end - 1, m_defaultFormat) : m_defaultFormat;
    noteEdit(end, end);
    m_content.replace(end, end, text, f);
    contentChanged();
}

// An index equal to the length is valid, as it names the position after the last character. The
// order of the two is not checked; callers sort them.
void TextField::checkRange(long begin, long end) const {
    const long len = length();
    if (begin < 0 || end < 0 || begin > len || end > len) outOfBounds();
}

void TextField::replaceText(long beginIndex, long endIndex, StringView newText) {
    checkRange(beginIndex, endIndex);
    size_t b = static_cast<size_t>(std::min(beginIndex, endIndex));
    size_t e = static_cast<size_t>(std::max(beginIndex, endIndex));
    // The inserted text takes the format of the character before the range, or of the first
    // character when the range starts at 0.
    TextFormat f = m_content.empty() ? m_defaultFormat
                                     : m_content.formatAt(b > 0 ? b - 1 : 0, m_defaultFormat);
    // Caret offsets refer to stored text, so the inserted length is counted after line breaks have
    // been normalised.
    const size_t inserted = FormattedText::normaliseBreaks(newText).size();
    noteEdit(b, e);
    m_content.replace(b, e, newText, f);
    // The selection follows the text it was on.
    auto shift = [&](size_t i) {
        // Replacing 2 to 5 with one character leaves index 2 alone, turns 4 into 3 and 8 into 6.
        // For a pure insertion this first test wins, so a caret at that spot stays in front of the
        // new text.
        if (i <= b) return i;
        if (i >= e) return i - (e - b) + inserted;
        return b + inserted;
    };
    m_anchor = shift(m_anchor);
    m_caret = shift(m_caret);
    contentChanged();
}

// Unlike typing, this skips the restrict and maxChars filter and raises no change event. The new
// text gets the default format, and the selection collapses behind it.
void TextField::replaceSelectedText(StringView newText) {
    const size_t b = static_cast<size_t>(selectionBeginIndex());
    const size_t e = static_cast<size_t>(selectionEndIndex());
    const String normalised = FormattedText::normaliseBreaks(newText);
    noteEdit(b, e);
    m_content.replace(b, e, normalised, m_defaultFormat);
    m_anchor = m_caret = b + normalised.size();
    contentChanged();
}

// --- formats

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Characters already in the field keep their own formats, but the default format is an input
    // to the layout, so everything is laid out again.
    m_defaultFormat.mergeFrom(format);
    // onClick reads the url and renderContent the colour without testing for a value, so the
    // default format has to keep both set.
    m_defaultFormat = m_defaultFormat.resolved();
    settingsChanged();
}

void TextField::setTextFormat(const TextFormat& format, long beginIndex, long endIndex) {
    long b = beginIndex, e = endIndex;
    // Two values of -1 mean the whole text, and an end of -1 alone means one character: (3, -1)
    // covers 3 to 4. A begin of -1 with a real end fails the range check.
    if (b == -1 && e == -1) {
        b = 0;
        e = length();
    } else if (e == -1) {
        e = b + 1;
    }
    checkRange(b, e);
    if (b > e) std::swap(b, e);
    // The characters stay the same, but a new font or size can change their widths, so the range
    // still counts as edited.
    noteEdit(static_cast<size_t>(b), static_cast<size_t>(e));
    m_content.applyFormat(static_cast<size_t>(b), static_cast<size_t>(e), format);
    contentChanged();
}

TextFormat TextField::getTextFormat(long beginIndex, long endIndex) const {
    long b = beginIndex, e = endIndex;
    if (b == -1 && e == -1) {
        b = 0;
        e = length();
    } else if (e == -1) {
        e = b + 1;
    }
    // The check comes before the shortcut for empty text, so on an empty field (0, -1) becomes 0
    // to 1 and throws, while (-1, -1) returns the default format.
    checkRange(b, e);
    if (b > e) std::swap(b, e);
    if (m_content.empty()) return m_defaultFormat;
    return m_content.formatOfRange(static_cast<size_t>(b), static_cast<size_t>(e), m_defaultFormat);
}

// Recolours the existing characters and the default format together, so that text typed later
// matches. Bits above the low 24 are dropped.
void TextField::setTextColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    m_defaultFormat.color = rgb;
    TextFormat f;
    f.color = rgb;
    noteEdit(0, m_content.length());
    m_content.applyFormat(0, m_content.length(), f);
    contentChanged();
}

// --- settings

void TextField::setAntiAliasType(StringView v) {
    // An unknown value throws before anything is stored, so the previous one stays in force;
    // setAutoSize and setType work the same way.
    if (v != AntiAliasType::NORMAL && v != AntiAliasType::ADVANCED)
        throw ArgumentError(u"Unknown antiAliasType value \"" + String(v) + u"\".");
    m_antiAliasType = String(v);
}

void TextField::setAutoSize(StringView v) {
    if (v != TextFieldAutoSize::NONE && v != TextFieldAutoSize::LEFT && v != TextFieldAutoSize::CENTER &&
        v != TextFieldAutoSize::RIGHT)
        throw ArgumentError(u"Unknown autoSize value \"" + String(v) + u"\".");
    m_autoSize = String(v);
    settingsChanged();
}

// Decides whether typed or pasted breaks and the Enter key get through. Breaks already in the
// text, or set by code, stay.
void TextField::setMultiline(bool v) {
    m_multiline = v;
    settingsChanged();
}

void TextField::setWordWrap(bool v) {
    m_wordWrap = v;
    settingsChanged();
}

void TextField::setBorder(bool v) {
    m_border = v;
    invalidate();
}

void TextField::setBorderColor(uint32_t rgb) {
    m_borderColor = rgb & 0xFFFFFF;
    invalidate();
}

void TextField::setBackground(bool v) {
    m_background = v;
    invalidate();
}

void TextField::setBackgroundColor(uint32_t rgb) {
    m_backgroundColor = rgb & 0xFFFFFF;
    invalidate();
}

void TextField::setSelectable(bool v) {
    m_selectable = v;
    // The move handler tests nothing but the drag flag, so without this the selection would go on
    // following the mouse.
    if (!v) endDrag();
    invalidate();
}

void TextField::setType(StringView v) {
    if (v != TextFieldType::DYNAMIC && v != TextFieldType::INPUT)
        throw ArgumentError(u"Unknown text field type \"" + String(v) + u"\".");
    m_type = String(v);
    invalidate();
}

// Zero means no limit, and negative values become zero. Text already longer is not cut; the limit
// applies when the user inserts something.
void TextField::setMaxChars(int v) { m_maxChars = std::max(0, v); }

// No value accepts every character, whereas an empty list refuses each typed character except a
// paragraph break, which restrict does not govern.
void TextField::setRestrict(std::optional<String> v) { m_restrict = std::move(v); }

void TextField::setDisplayAsPassword(bool v) {
    m_password = v;
    settingsChanged();
}

void TextField::setAlwaysShowSelection(bool v) {
    m_alwaysShowSelection = v;
    invalidate();
}

// --- size and metrics

double TextField::x() const {
    // Laying out can move a centred or right-aligned auto-sized field, so the position is current
    // only afterwards.
    ensureLayout();
    return DisplayObject::x();
}

double TextField::width() const {
    ensureLayout();
    return DisplayObject::width();
}

double TextField::height() const {
    ensureLayout();
    return DisplayObject::height();
}

// The value is in the parent's units and the box in local ones: 200 at a scale of 2 stores 100. A
// scale of 0 would divide by zero, so the value is then taken as it is. NaN and infinity are
// ignored.
void TextField::setWidth(double v) {
    if (!std::isfinite(v)) return;
    const double sx = std::fabs(scaleX());
    m_boxWidth = std::max(0.0, sx > 0 ? v / sx : v);
    settingsChanged();
    invalidatePlacement();
}

// Converts like setWidth. With auto sizing on, the next layout puts the text's own height back.
void TextField::setHeight(double v) {
    if (!std::isfinite(v)) return;
    const double sy = std::fabs(scaleY());
    m_boxHeight = std::max(0.0, sy > 0 ? v / sy : v);
    settingsChanged();
    invalidatePlacement();
}

double TextField::textWidth() const {
    ensureLayout();
    return m_layout.textWidth();
}

double TextField::textHeight() const {
    ensureLayout();
    return m_layout.textHeight();
}

int TextField::numLines() const {
    ensureLayout();
    return static_cast<int>(m_layout.numLines());
}

// --- scrolling

double TextField::scrollTop() const {
    ensureLayout();
    if (m_layout.numLines() == 0) return 0;
    // Scrolling goes by whole lines counted from 1, so the offset is the top of the first visible
    // line. The clamp keeps the line index inside the layout.
    return m_layout.line(static_cast<size_t>(std::clamp(m_scrollV, 1, numLines()) - 1)).y;
}

int TextField::scrollV() const {
    ensureLayout();
    return m_scrollV;
}

int TextField::maxScrollV() const {
    ensureLayout();
    const auto& lines = m_layout.lines();
    if (lines.empty()) return 1;
    const double bottom = m_layout.lineBottom(lines.size() - 1);
    const double need = bottom - visibleHeight() - kEpsilon;
    // The first line from which the rest fits.
    auto it = std::lower_bound(lines.begin(), lines.end(), need,
                               [](const TextLayout::Line& l, double v) { return l.y < v; });
    return std::max(1, static_cast<int>(it - lines.begin()) + 1);
}

int TextField::bottomScrollV() const {
    ensureLayout();
    const auto& lines = m_layout.lines();
    if (lines.empty()) return 1;
    const double limit = scrollTop() + visibleHeight() + kEpsilon;
    int last = m_scrollV;
    for (size_t i = static_cast<size_t>(m_scrollV - 1); i < lines.size(); ++i) {
        if (m_layout.lineBottom(i) > limit) break;
        last = static_cast<int>(i) + 1;
    }
    return last;
}

void TextField::setScrollVInternal(int line, bool notify) {
    ensureLayout();
    const int v = std::clamp(line, 1, maxScrollV());
    // A request that clamps to the current line does nothing, so no event is raised at either end
    // of the range. The event goes out last, when listeners can read the new position.
    if (v == m_scrollV) return;
    m_scrollV = v;
    invalidate();
    if (notify) dispatchEvent(std::make_shared<Event>(EventType::SCROLL));
}

void TextField::setScrollV(int line) { setScrollVInternal(line, true); }

double TextField::scrollH() const {
    ensureLayout();
    return m_scrollH;
}

double TextField::maxScrollH() const {
    ensureLayout();
    // Wrapped lines are fitted to the visible width, so there is nothing to scroll to sideways.
    // Rounding up lets the last fraction of a pixel be reached.
    if (m_wordWrap) return 0;
    return std::max(0.0, std::ceil(m_layout.textWidth() - visibleWidth()));
}

void TextField::setScrollHInternal(double px, bool notify) {
    ensureLayout();
    // NaN would pass through the clamp and differ from the current value, and so end up stored;
    // infinity is ignored too.
    if (!std::isfinite(px)) return;
    const double v = std::clamp(px, 0.0, maxScrollH());
    if (v == m_scrollH) return;
    m_scrollH = v;
    invalidate();
    if (notify) dispatchEvent(std::make_shared<Event>(EventType::SCROLL));
}

void TextField::setScrollH(double px) { setScrollHInternal(px, true); }

// --- lines and characters

Point TextField::toText(double x, double y) const { return {x - GUTTER + scrollH(), y - GUTTER + scrollTop()}; }

long TextField::getLineIndexOfChar(long charIndex) const {
    ensureLayout();
    // Tested before the cast, which would turn a negative index into a huge one.
    if (charIndex < 0) return -1;
    return m_layout.lineIndexOfChar(static_cast<size_t>(charIndex));
}

// Asking for numLines brings the layout up to date, so callers may read m_layout directly after
// this returns.
void TextField::checkLine(long line) const {
    if (line < 0 || line >= numLines()) outOfBounds();
}

long TextField::getLineOffset(long lineIndex) const {
    checkLine(lineIndex);
    return static_cast<long>(m_layout.line(static_cast<size_t>(lineIndex)).start);
}

// The count can include the paragraph break that ends the line, and getLineText returns that break
// as well.
long TextField::getLineLength(long lineIndex) const {
    checkLine(lineIndex);
    return static_cast<long>(m_layout.line(static_cast<size_t>(lineIndex)).length);
}

String TextField::getLineText(long lineIndex) const {
    checkLine(lineIndex);
    const auto& l = m_layout.line(static_cast<size_t>(lineIndex));
    return m_content.text().substr(l.start, l.length);
}

long TextField::getCharIndexAtPoint(double x, double y) const {
    ensureLayout();
    // Text scrolled out of the box cannot be hit. The right and bottom edges lie outside, as in
    // hitTestLocal.
    if (x < 0 || y < 0 || x >= m_boxWidth || y >= m_boxHeight) return -1;
    Point p = toText(x, y);
    return m_layout.charIndexAtPoint(p.x, p.y);
}

long TextField::getLineIndexAtPoint(double x, double y) const {
    ensureLayout();
    if (x < 0 || y < 0 || x >= m_boxWidth || y >= m_boxHeight) return -1;
    Point p = toText(x, y);
    // Inside the box a point can still miss the text, in the top gutter of an unscrolled field or
    // below the last line; both give -1.
    if (m_layout.numLines() == 0 || p.y < 0 || p.y >= m_layout.lineBottom(m_layout.numLines() - 1)) return -1;
    return static_cast<long>(m_layout.lineAtY(p.y));
}

std::optional<Rectangle> TextField::getCharBoundaries(long charIndex) const {
    ensureLayout();
    if (charIndex < 0) return std::nullopt;
    auto r = m_layout.charBoundaries(static_cast<size_t>(charIndex));
    if (!r) return std::nullopt;
    // Undoes toText, from layout coordinates back to the field's own. A character scrolled out of
    // view gets a rectangle outside the box.
    r->x += GUTTER - m_scrollH;
    r->y += GUTTER - scrollTop();
    return r;
}

long TextField::getFirstCharInParagraph(long charIndex) const {
    // The index must name an existing character, so the length itself gives -1, where replaceText
    // would accept it.
    if (charIndex < 0 || charIndex >= length()) return -1;
    return static_cast<long>(m_content.paragraphAt(static_cast<size_t>(charIndex)).start);
}

long TextField::getParagraphLength(long charIndex) const {
    if (charIndex < 0 || charIndex >= length()) return -1;
    auto p = m_content.paragraphAt(static_cast<size_t>(charIndex));
    // The break belongs to the paragraph it ends: in "ab\rcd" index 0 gives 3 and index 3 gives 2.
    return static_cast<long>(p.end - p.start + (p.hasBreak ? 1 : 0));
}

// --- selection

void TextField::setSelection(long beginIndex, long endIndex) {
    // The order is kept: a begin above the end puts the caret in front of the anchor, and later
    // shift moves extend from there.
    m_anchor = clampIndex(beginIndex);
    m_caret = clampIndex(endIndex);
    invalidate();
}

long TextField::caretIndexAtPoint(double x, double y) const {
    // There is no box test here, unlike getCharIndexAtPoint, so a point outside the field still
    // yields a caret position.
    ensureLayout();
    Point p = toText(x, y);
    return static_cast<long>(m_layout.caretIndexAtPoint(p.x, p.y));
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s && s->focus().get() == this;
}

// --- editing

int TextField::restrictRule(char16_t c) const {
    // Returns 1 for allowed, 0 for excluded and -1 when no entry names the character. The last
    // matching entry wins: under "A-Z^Q", "B" gives 1, "Q" matches the range first and then the
    // exclusion and gives 0, and "x" gives -1.
    if (!m_restrict) return 1;
    const String& r = *m_restrict;
    int verdict = -1;  // no rule names it
    bool include = true;
    for (size_t i = 0; i < r.size(); ++i) {
        char16_t a = r[i];
        // Each caret sign flips between allowing and excluding for the entries after it, so a
        // second one switches back.
        if (a == u'^') {
            include = !include;
            continue;
        }
        // A backslash makes the next character literal, also as the upper end of a range. A hyphen
        // at the end of the list has no upper end and stands for itself.
        if (a == u'\\' && i + 1 < r.size()) a = r[++i];
        char16_t b = a;
        if (i + 2 < r.size() && r[i + 1] == u'-') {
            b = r[i + 2];
            i += 2;
            if (b == u'\\' && i + 1 < r.size()) b = r[++i];
        }
        // Taking minimum and maximum makes a range written backwards work the same.
        if (c >= std::min(a, b) && c <= std::max(a, b)) verdict = include ? 1 : 0;
    }
    if (verdict < 0) return -1;
    return verdict;
}

bool TextField::restrictAllows(char16_t c) const {
    // Under "^0-9" a "5" gives 0 and is refused, while "a" gives -1 and passes. Without a list the
    // rule is 1, so the last line runs only when m_restrict has a value.
    const int rule = restrictRule(c);
    if (rule >= 0) return rule == 1;
    // Named by no rule: a list that starts with "^" lets it through.
    return !m_restrict->empty() && (*m_restrict)[0] == u'^';
}

String TextField::filterTyped(StringView text) const {
    String in = FormattedText::normaliseBreaks(text);
    String out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char16_t c = in[i];
        // In a single-line field breaks are dropped rather than cutting the input short, so
        // pasting "a\rb" gives "ab".
        if (c == FormattedText::PARAGRAPH_BREAK && !m_multiline) continue;
        if (isHighSurrogate(c) && i + 1 < in.size()) {
            // A pair is taken or refused whole; restrict lists code units, so it must allow both.
            if (restrictAllows(c) && restrictAllows(in[i + 1])) {
                out.push_back(c);
                out.push_back(in[i + 1]);
            }
            ++i;
            continue;
        }
        if (c != FormattedText::PARAGRAPH_BREAK && !restrictAllows(c)) {
            // Typed in the wrong case: the allowed case, unless the character itself is excluded.
            char16_t o = otherCase(c);
            // Under "A-Z" a typed "b" becomes "B"; under "A-Z^b" it is dropped, because the list
            // excludes that very character.
            if (o == c || restrictRule(c) == 0 || !restrictAllows(o)) continue;
            c = o;
        }
        out.push_back(c);
    }
    if (m_maxChars > 0) {
        // The selection is about to be replaced, so it does not use up room: with a limit of 10,
        // length 9 and 3 selected, 4 characters fit. Text set by code may exceed the limit
        // already, and then the room is 0.
        const long selected = selectionEndIndex() - selectionBeginIndex();
        const long room = std::max(0L, static_cast<long>(m_maxChars) - (length() - selected));
        if (static_cast<long>(out.size()) > room) {
            size_t keep = static_cast<size_t>(room);
            if (keep > 0 && isHighSurrogate(out[keep - 1])) --keep;  // never half a pair
            out.resize(keep);
        }
    }
    return out;
}

void TextField::dispatchChange() { dispatchEvent(std::make_shared<Event>(EventType::CHANGE, true)); }

void TextField::userInsert(StringView typed, bool viaTextInput) {
    if (!isInput()) return;
    // The event carries the text as it came, before filtering, and a listener can cancel the
    // insertion.
    if (viaTextInput) {
        auto ev = std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, true, true, String(typed));
        dispatchEvent(ev);
        if (ev->isDefaultPrevented()) return;
    }
    // The filter and the selection are read after the event, since a listener may have changed the
    // text, the selection or the limits.
    String accepted = filterTyped(typed);
    if (accepted.empty()) return;
    const size_t b = static_cast<size_t>(selectionBeginIndex());
    const size_t e = static_cast<size_t>(selectionEndIndex());
    noteEdit(b, e);
    m_content.replace(b, e, accepted, m_defaultFormat);
    m_anchor = m_caret = b + accepted.size();
    contentChanged();
    // Scrolling needs the content already marked as changed so that it works on fresh lines. The
    // change event follows last, when text, caret and scroll position agree.
    scrollToCaret();
    dispatchChange();
}

// Backspace, Delete and cut all end here. An empty range or a field that takes no input returns
// early, without a change event.
void TextField::userDelete(size_t begin, size_t end) {
    if (!isInput() || begin >= end) return;
    noteEdit(begin, end);
    m_content.replace(begin, end, u"", m_defaultFormat);
    m_anchor = m_caret = begin;
    contentChanged();
    scrollToCaret();
    dispatchChange();
}

void TextField::hostTextInput(const String& text) { userInsert(text, true); }

void TextField::moveCaret(size_t to, bool extend) {
    m_caret = std::min(to, m_content.length());
    // Extending leaves the anchor behind as the fixed end of the selection; otherwise both move
    // and the selection collapses.
    if (!extend) m_anchor = m_caret;
    invalidate();
    scrollToCaret();
}

void TextField::scrollToCaret() {
    ensureLayout();
    if (m_layout.numLines() == 0) return;
    // The layout counts lines from 0 and scrollV from 1.
    const int line = static_cast<int>(m_layout.lineOfCaret(m_caret)) + 1;
    if (line < m_scrollV) {
        setScrollVInternal(line, true);
    } else if (line > bottomScrollV()) {
        // The smallest first line that still shows the caret's line whole.
        const double bottom = m_layout.lineBottom(static_cast<size_t>(line - 1));
        int first = line;
        while (first > 1 && bottom - m_layout.line(static_cast<size_t>(first - 2)).y <= visibleHeight() + kEpsilon)
            --first;
        setScrollVInternal(first, true);
    }
    if (!m_wordWrap) {
        const double cx = m_layout.caretRect(m_caret).x;
        // One pixel is kept for the caret itself: at 130 with 100 visible the scroll becomes 31,
        // which puts the caret on the last visible pixel, 99.
        if (cx < m_scrollH) setScrollHInternal(std::floor(cx), true);
        else if (cx > m_scrollH + visibleWidth() - 1) setScrollHInternal(std::ceil(cx - visibleWidth() + 1), true);
    }
}

void TextField::hostKeyDown(const KeyboardEvent& e) {
    // A selectable field that takes no input still gets caret movement and copying; userInsert and
    // userDelete refuse the edits themselves.
    if (!isInput() && !m_selectable) return;
    ensureLayout();
    const bool shift = e.shiftKey;
    const bool ctrl = e.ctrlKey;
    const size_t b = static_cast<size_t>(selectionBeginIndex());
    const size_t en = static_cast<size_t>(selectionEndIndex());
    const bool hasSelection = b != en;
    const bool rtl = m_layout.isRightToLeft(m_caret);
    switch (e.keyCode) {
    case Keyboard::LEFT:
    case Keyboard::RIGHT: {
        // In right-to-left text the right arrow leads to lower indexes, so the sense flips with
        // the direction at the caret.
        bool forward = (e.keyCode == Keyboard::RIGHT) != rtl;
        // An arrow without shift first collapses a selection to the edge on its side, without
        // stepping a character further.
        if (hasSelection && !shift) moveCaret(forward ? en : b, false);
        else moveCaret(forward ? m_layout.nextCaretIndex(m_caret) : m_layout.previousCaretIndex(m_caret), shift);
        return;
    }
    case Keyboard::UP:
    case Keyboard::DOWN:
        moveCaret(m_layout.caretIndexOnAdjacentLine(m_caret, e.keyCode == Keyboard::UP ? -1 : 1), shift);
        return;
    case Keyboard::HOME:
    case Keyboard::END: {
        const bool home = e.keyCode == Keyboard::HOME;
        if (ctrl) {
            moveCaret(home ? 0 : m_content.length(), shift);
            return;
        }
        const auto& line = m_layout.line(m_layout.lineOfCaret(m_caret));
        size_t to = line.start;
        if (!home) {
            to = line.start + line.length;
            // End stops in front of the paragraph break, because the position after it belongs to
            // the next line. A line starting at 6 with length 4, break included, gives 9 rather
            // than 10.
            if (to > line.start && to <= m_content.length() &&
                m_content.text()[to - 1] == FormattedText::PARAGRAPH_BREAK)
                --to;
        }
        moveCaret(to, shift);
        return;
    }
    case Keyboard::BACKSPACE:
        if (hasSelection) userDelete(b, en);
        else if (m_caret > 0) userDelete(m_layout.previousCaretIndex(m_caret), m_caret);
        return;
    case Keyboard::DELETE:
        if (hasSelection) userDelete(b, en);
        else if (m_caret < m_content.length()) userDelete(m_caret, m_layout.nextCaretIndex(m_caret));
        return;
    case Keyboard::ENTER:
    case Keyboard::NUMPAD_ENTER:
        // Enter takes the same path as typing, so listeners can cancel it. A single-line field
        // ignores the key.
        if (m_multiline) userInsert(String(1, FormattedText::PARAGRAPH_BREAK), true);
        return;
    default: break;
    }
    if (!ctrl) return;
    switch (e.keyCode) {
    case Keyboard::A:
        // Set directly rather than through moveCaret, so selecting everything does not scroll the
        // view to the end.
        m_anchor = 0;
        m_caret = m_content.length();
        invalidate();
        return;
    case Keyboard::C:
        // The content holds the real characters of a password and masking is left to the layout,
        // so copying and cutting are refused.
        if (hasSelection && !m_password) Clipboard::generalClipboard().setText(m_content.text().substr(b, en - b));
        return;
    case Keyboard::X:
        if (hasSelection && !m_password && isInput()) {
            Clipboard::generalClipboard().setText(m_content.text().substr(b, en - b));
            userDelete(b, en);
        }
        return;
    case Keyboard::V:
        if (isInput()) {
            String pasted = Clipboard::generalClipboard().getText();
            // Pasted text passes the same event, restrict rules and limit as typing.
            if (!pasted.empty()) userInsert(pasted, true);
        }
        return;
    default: return;
    }
}

// --- pointer and focus

void TextField::onMouseDown(MouseEvent& e) {
    if (!m_selectable && !isInput()) return;
    ensureLayout();
    Point p = toText(e.localX, e.localY);
    moveCaret(m_layout.caretIndexAtPoint(p.x, p.y), e.shiftKey);
    Stage* s = stage();
    // A second press during a drag moves the caret but must not add the stage listeners again.
    if (!s || m_dragging) return;
    m_dragging = true;
    // The stage is remembered because the field may leave it during the drag, and stage() would
    // then no longer lead to the listeners.
    m_dragStage = std::static_pointer_cast<Stage>(s->shared_from_this());
    // Listening on the stage keeps the selection following the mouse beyond the field's edges.
    s->addEventListener(MouseEvent::MOUSE_MOVE, bind(this, &TextField::onStageMouseMove));
    s->addEventListener(MouseEvent::MOUSE_UP, bind(this, &TextField::onStageMouseUp));
}

void TextField::onStageMouseMove(MouseEvent& e) {
    if (!m_dragging) return;
    // The event can come from another object under the mouse, whose local coordinates would mean
    // nothing here, so the stage position is converted.
    Point local = globalToLocal(Point(e.stageX, e.stageY));
    Point p = toText(local.x, local.y);
    moveCaret(m_layout.caretIndexAtPoint(p.x, p.y), true);
}

void TextField::onStageMouseUp(MouseEvent&) { endDrag(); }

// May be called at any time and more than once; the flag makes repeats do nothing. The handlers
// removed have to match those added in onMouseDown.
void TextField::endDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    if (auto s = m_dragStage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, bind(this, &TextField::onStageMouseMove));
        s->removeEventListener(MouseEvent::MOUSE_UP, bind(this, &TextField::onStageMouseUp));
    }
    m_dragStage.reset();
}

void TextField::onClick(MouseEvent& e) {
    if (!m_linksEnabled) return;
    const long index = getCharIndexAtPoint(e.localX, e.localY);
    if (index < 0) return;
    const TextFormat f = m_content.formatAt(static_cast<size_t>(index), m_defaultFormat);
    const String& url = *f.url;
    if (url.empty()) return;
    static constexpr char16_t kEvent[] = u"event:";
    // The prefix is matched in any case, but the rest is passed on as written: "EVENT:Open" raises
    // a link event with "Open". Other addresses go to the browser if the field permits it.
    if (startsWith(toLowerCase(url.substr(0, 6)), kEvent)) {
        dispatchEvent(std::make_shared<TextEvent>(TextEvent::LINK, true, false, url.substr(6)));
    } else if (m_opensExternalLinks) {
        Browser::navigateToURL(url);
    }
}

void TextField::onWheel(MouseEvent& e) {
    if (!m_mouseWheelEnabled || e.delta == 0) return;
    setScrollVInternal(scrollV() - e.delta, true);
}

void TextField::onFocus(FocusEvent& e) {
    if (e.target() != this) return;
    if (e.type() == FocusEvent::FOCUS_OUT) endDrag();
    // The caret and the selection show only while focused; with nothing selected only the
    // caret's box changes.
    if (m_anchor != m_caret || !isInput()) {
        invalidate();
        return;
    }
    ensureLayout();
    const Rectangle c = m_layout.caretRect(m_caret);
    // The caret's position is moved from layout to field coordinates, with 12 standing in for a
    // missing height. The extra pixel on each side covers soft edges at fractional positions.
    Rectangle box(std::floor(c.x) + GUTTER - m_scrollH, c.y + GUTTER - scrollTop(), 1, c.height > 0 ? c.height : 12);
    box.inflate(1, 1);
    invalidateArea(box);
}

// --- display hooks

std::optional<Rectangle> TextField::contentBounds(bool) const {
    ensureLayout();
    // The bounds are the box, not the text, so an empty field keeps its size.
    return Rectangle(0, 0, m_boxWidth, m_boxHeight);
}

bool TextField::hitTestLocal(double x, double y) const {
    ensureLayout();
    return x >= 0 && y >= 0 && x < m_boxWidth && y < m_boxHeight;
}

void TextField::renderContent(cairo_t* cr, const RenderContext& ctx) {
    ensureLayout();
    const double w = m_boxWidth, h = m_boxHeight;
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    if (ctx.cull && !ctx.cull->empty() && ctx.deviceMatrix.b == 0 && ctx.deviceMatrix.c == 0) {
        // Repainting areas of the stage, upright: boxes and glyphs come out the same under a
        // clip of whole device pixels, and what lies outside it costs nothing.
        cairo_matrix_t local;
        cairo_get_matrix(cr, &local);
        // The areas are in device pixels, so their path is built without the local matrix. Cairo
        // keeps the path in device space, so putting the matrix back before the clip does not move
        // it.
        cairo_identity_matrix(cr);
        for (const auto& a : *ctx.cull) cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        cairo_set_matrix(cr, &local);
        cairo_clip(cr);
    }
    if (m_background) {
        RenderContext::Rgba c = ctx.transform(m_backgroundColor, 1.0);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    }
    if (m_border) {
        RenderContext::Rgba c = ctx.transform(m_borderColor, 1.0);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_set_line_width(cr, 1);
        // The half-pixel inset centres the line on whole pixels and keeps it inside the box: at
        // width 100 it runs from 0.5 to 99.5 and covers 0 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
        cairo_stroke(cr);
    }
    // Set after the border is drawn, to cut off text that runs past the box.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    const double top = scrollTop();
    // Repainting areas of the stage: only the lines near them (ink reaches past a line's box).
    double from = top, to = top + h;
    if (ctx.cull && !ctx.cull->empty()) {
        // Maps the repaint areas back into the field to find the vertical span that they cover
        // together; the first area starts the span and the others widen it.
        const Matrix toLocal = ctx.deviceMatrix.inverted();
        double y0 = 0, y1 = 0;
        bool any = false;
        for (const auto& a : *ctx.cull) {
            const Rectangle r = toLocal.transformRect(Rectangle(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0));
            y0 = any ? std::min(y0, r.y) : r.y;
            y1 = any ? std::max(y1, r.bottom()) : r.bottom();
            any = true;
        }
        const double reach = m_defaultFormat.size.value_or(12);
        // If the mapping gives no finite numbers, the range stays the full visible height and
        // every line in it is drawn.
        if (std::isfinite(y0) && std::isfinite(y1)) {
            // Converts to text coordinates as toText does, then adds one default font size as a
            // margin on either side.
            from = std::max(from, y0 - GUTTER + top - reach);
            to = std::min(to, y1 - GUTTER + top + reach);
        }
    }
    // From here on drawing uses text coordinates, the same ones that from and to are in.
    cairo_translate(cr, GUTTER - m_scrollH, GUTTER - top);
    const bool focused = hasFocus();
    TextLayout::DrawStyle style;
    style.context = &ctx;
    if (focused || m_alwaysShowSelection) {
        style.selectionBegin = static_cast<size_t>(selectionBeginIndex());
        style.selectionEnd = static_cast<size_t>(selectionEndIndex());
    }
    // The caret shows when nothing is selected; otherwise the highlight marks the place.
    style.caret = focused && isInput() && m_anchor == m_caret;
    style.caretIndex = m_caret;
    style.caretColor = *m_defaultFormat.color;
    // The range is empty when the repaint areas lie above or below the visible text.
    if (from <= to) m_layout.draw(cr, from, to, style);
    cairo_restore(cr);
}

}  // namespace platform
