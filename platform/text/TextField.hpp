#pragma once
// The runtime's text field: plain or HTML text (see HtmlText) in a box with a 2-pixel gutter
// on every side, laid out by TextLayout. All indices are UTF-16 code units.
//
// Text: every line break reads back as "\r" (FormattedText::PARAGRAPH_BREAK). Setting `text`
// gives all of it the default format and puts the caret at its end; setting `htmlText` parses
// the subset over the default format; reading `htmlText` gives the field's normalised form.
// Appended and replaced text takes the format of the character before it; typed and
// replaceSelectedText text takes the default format.
//
// Size: the box is 100 x 100 until set. With autoSize other than "none" the height follows the
// text (textHeight + 4) and, without wordWrap, so does the width (textWidth + 4), keeping the
// left edge, the centre or the right edge where it was. Bounds are the box, filled or not.
//
// Input ("input" type, when it has the stage focus): typed and pasted text raises "textInput"
// (cancelable) and, once in the text, "change"; maxChars and restrict apply to it (not to
// text set by code). Editing keys: arrows, Home, End (with Ctrl: the whole text), Backspace,
// Delete, Enter (multiline only); Shift extends the selection; Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V.
// A selectable field takes pointer selection. A click on a link raises "link" with the text
// after "event:"; other targets open in the system browser only when opensExternalLinks is
// on. Links are inert while linksEnabled is off (text from remote sources). embedFonts and
// antiAliasType are kept for callers; every family goes through the FontRegistry either way.
#include <cstdint>
#include <optional>

#include "platform/display/InteractiveObject.hpp"
#include "platform/input/TextInputTarget.hpp"
#include "platform/text/FormattedText.hpp"
#include "platform/text/TextFormat.hpp"
#include "platform/text/TextLayout.hpp"

namespace platform {

class KeyboardEvent;
class MouseEvent;
class FocusEvent;

namespace TextFieldType {
inline constexpr char16_t DYNAMIC[] = u"dynamic";
inline constexpr char16_t INPUT[] = u"input";
}  // namespace TextFieldType
namespace TextFieldAutoSize {
inline constexpr char16_t NONE[] = u"none";
inline constexpr char16_t LEFT[] = u"left";
inline constexpr char16_t CENTER[] = u"center";
inline constexpr char16_t RIGHT[] = u"right";
}  // namespace TextFieldAutoSize
namespace AntiAliasType {
inline constexpr char16_t NORMAL[] = u"normal";
inline constexpr char16_t ADVANCED[] = u"advanced";
}  // namespace AntiAliasType

class TextField : public InteractiveObject, public TextInputTarget {
public:
    static constexpr double GUTTER = 2;

    explicit TextField(MakeKey makeKey);
    ~TextField() override;
    void postConstruct() override;

    // --- content
    String text() const { return m_content.text(); }
    virtual void setText(StringView text);
    String htmlText() const;
    virtual void setHtmlText(StringView html);
    void appendText(StringView text);
    // RangeError when an index lies outside the text.
    void replaceText(long beginIndex, long endIndex, StringView newText);
    void replaceSelectedText(StringView newText);
    long length() const { return static_cast<long>(m_content.length()); }
    const FormattedText& content() const { return m_content; }

    // --- formats
    TextFormat defaultTextFormat() const { return m_defaultFormat; }
    // Members the format sets replace the default's; the others stay.
    void setDefaultTextFormat(const TextFormat& format);
    // Range: both -1 is the whole text, endIndex -1 the one character at beginIndex.
    // RangeError outside the text.
    void setTextFormat(const TextFormat& format, long beginIndex = -1, long endIndex = -1);
    TextFormat getTextFormat(long beginIndex = -1, long endIndex = -1) const;
    // The colour of all text and of the default format.
    uint32_t textColor() const { return *m_defaultFormat.color; }
    void setTextColor(uint32_t rgb);

    // --- settings
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }
    const String& antiAliasType() const { return m_antiAliasType; }
    void setAntiAliasType(StringView v);
    const String& autoSize() const { return m_autoSize; }
    // ArgumentError for anything but the four values.
    void setAutoSize(StringView v);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    bool border() const { return m_border; }
    void setBorder(bool v);
    uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(uint32_t rgb);
    bool background() const { return m_background; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(uint32_t rgb);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v);
    const String& type() const { return m_type; }
    // ArgumentError for anything but "dynamic" and "input".
    void setType(StringView v);
    bool isInput() const { return m_type == TextFieldType::INPUT; }
    // 0: no limit.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int v);
    // None: any character may be typed; "" none may. Ranges "a-z", "^" to exclude, "\\" to
    // escape; a character of the wrong case is typed in the allowed case.
    const std::optional<String>& restrict() const { return m_restrict; }
    void setRestrict(std::optional<String> v);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    bool alwaysShowSelection() const { return m_alwaysShowSelection; }
    void setAlwaysShowSelection(bool v);
    bool linksEnabled() const { return m_linksEnabled; }
    void setLinksEnabled(bool v) { m_linksEnabled = v; }
    bool opensExternalLinks() const { return m_opensExternalLinks; }
    void setOpensExternalLinks(bool v) { m_opensExternalLinks = v; }
    bool mouseWheelEnabled() const { return m_mouseWheelEnabled; }
    void setMouseWheelEnabled(bool v) { m_mouseWheelEnabled = v; }

    // --- size and metrics
    double x() const override;
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // --- scrolling (scrollV is 1-based: the first line shown)
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;
    double scrollH() const;
    void setScrollH(double px);
    double maxScrollH() const;

    // --- lines and characters (points in the field's own coordinates)
    long getLineIndexOfChar(long charIndex) const;
    // RangeError for a line that does not exist.
    long getLineOffset(long lineIndex) const;
    long getLineLength(long lineIndex) const;
    String getLineText(long lineIndex) const;
    long getCharIndexAtPoint(double x, double y) const;
    long getLineIndexAtPoint(double x, double y) const;
    std::optional<Rectangle> getCharBoundaries(long charIndex) const;
    long getFirstCharInParagraph(long charIndex) const;
    long getParagraphLength(long charIndex) const;

    // --- selection
    long selectionBeginIndex() const { return static_cast<long>(std::min(m_anchor, m_caret)); }
    long selectionEndIndex() const { return static_cast<long>(std::max(m_anchor, m_caret)); }
    long caretIndex() const { return static_cast<long>(m_caret); }
    void setSelection(long beginIndex, long endIndex);
    // Whether this field has the keyboard (the stage's focus, for a field on the tree).
    virtual bool hasFocus() const;
    // The caret position nearest to a point of the field.
    long caretIndexAtPoint(double x, double y) const;

    // --- the host's input (TextInputTarget)
    void hostTextInput(const String& text) override;
    void hostKeyDown(const KeyboardEvent& event) override;

    // --- display hooks
    std::optional<Rectangle> contentBounds(bool withStrokes) const override;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override;
    bool hitTestLocal(double x, double y) const override;

    // The layout, brought up to date (tests, benches, subclasses).
    const TextLayout& layout() const;

    static const PropertyTable& properties();

protected:
    const PropertyTable& propertyTable() const override { return properties(); }
    // The bidirectional field lays out each paragraph in the direction of its text.
    virtual bool autoDirection() const { return false; }
    void contentChanged();
    void settingsChanged();

private:
    // The content is about to change in [begin, end) (and nowhere else): the next layout
    // looks again only at the paragraphs around it.
    void noteEdit(size_t begin, size_t end);
    void ensureLayout() const;
    void applyAutoSize();
    double visibleHeight() const { return std::max(0.0, m_boxHeight - 2 * GUTTER); }
    double visibleWidth() const { return std::max(0.0, m_boxWidth - 2 * GUTTER); }
    double scrollTop() const;
    // Field coordinates to text space and back.
    Point toText(double x, double y) const;
    size_t clampIndex(long i) const { return i < 0 ? 0 : std::min(static_cast<size_t>(i), m_content.length()); }
    void checkRange(long begin, long end) const;
    void checkLine(long line) const;

    // Editing as the user does it: textInput, filters, the edit, change.
    void userInsert(StringView typed, bool viaTextInput);
    void userDelete(size_t begin, size_t end);
    String filterTyped(StringView text) const;
    bool restrictAllows(char16_t c) const;
    // 1: a rule lets c in, 0: a rule keeps it out, -1: no rule names it.
    int restrictRule(char16_t c) const;
    void moveCaret(size_t to, bool extend);
    void scrollToCaret();
    void setScrollVInternal(int line, bool notify);
    void setScrollHInternal(double px, bool notify);
    void dispatchChange();

    void onMouseDown(MouseEvent& e);
    void onStageMouseMove(MouseEvent& e);
    void onStageMouseUp(MouseEvent& e);
    void onClick(MouseEvent& e);
    void onWheel(MouseEvent& e);
    void onFocus(FocusEvent& e);
    void endDrag();

    FormattedText m_content;
    TextFormat m_defaultFormat;
    mutable TextLayout m_layout;
    mutable bool m_layoutDirty = true;
    // Where the content changed since the last layout (see noteEdit); unknown after settings
    // changes and whole new texts.
    mutable TextLayout::Edit m_edit{SIZE_MAX, SIZE_MAX};
    mutable bool m_editUnknown = true;
    mutable uint64_t m_fontGeneration = 0;
    mutable bool m_inLayout = false;

    double m_boxWidth = 100;
    double m_boxHeight = 100;
    String m_autoSize = TextFieldAutoSize::NONE;
    String m_type = TextFieldType::DYNAMIC;
    String m_antiAliasType = AntiAliasType::NORMAL;
    bool m_embedFonts = false;
    bool m_multiline = false;
    bool m_wordWrap = false;
    bool m_border = false;
    uint32_t m_borderColor = 0x000000;
    bool m_background = false;
    uint32_t m_backgroundColor = 0xFFFFFF;
    bool m_selectable = true;
    bool m_password = false;
    bool m_alwaysShowSelection = false;
    bool m_linksEnabled = true;
    bool m_opensExternalLinks = false;
    bool m_mouseWheelEnabled = true;
    int m_maxChars = 0;
    std::optional<String> m_restrict;

    mutable int m_scrollV = 1;
    mutable double m_scrollH = 0;
    size_t m_anchor = 0;
    size_t m_caret = 0;

    std::weak_ptr<Stage> m_dragStage;
    bool m_dragging = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
