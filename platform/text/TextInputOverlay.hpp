#pragma once
// The native text-input view of a phone, simulated: an editable text area that lives outside
// the display tree, at a view port given in stage pixels, drawn above the whole tree by both
// hosts (OverlayLayer). It edits like an input text field (typing, editing and clipboard keys,
// a press inside it moves the caret) and, like a native view, swallows the presses that land
// on it. It draws only its text (no background), so a snapshot of it (drawViewPortToBitmapData)
// laid where it was looks the same.
//
// Focus: assignFocus() (or a press inside it) takes the keyboard and raises "focusIn"; a
// press elsewhere, detaching it or hiding it gives the keyboard back and raises "focusOut".
// Edits by the user raise "change". autoCorrect, autoCapitalize and returnKeyLabel are
// recorded for callers; this desktop keyboard has no use for them.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/core/String.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/input/TextInputTarget.hpp"

namespace platform {

class BitmapData;
class MouseEvent;
class Stage;
class TextField;

namespace AutoCapitalize {
inline constexpr char16_t NONE[] = u"none";
inline constexpr char16_t WORD[] = u"word";
inline constexpr char16_t SENTENCE[] = u"sentence";
inline constexpr char16_t ALL[] = u"all";
}  // namespace AutoCapitalize
namespace ReturnKeyLabel {
inline constexpr char16_t DEFAULT[] = u"default";
inline constexpr char16_t DONE[] = u"done";
inline constexpr char16_t GO[] = u"go";
inline constexpr char16_t NEXT[] = u"next";
inline constexpr char16_t SEARCH[] = u"search";
}  // namespace ReturnKeyLabel

class TextInputOverlay : public EventDispatcher, public TextInputTarget {
public:
    explicit TextInputOverlay(bool multiline = false);
    ~TextInputOverlay() override;

    bool multiline() const { return m_multiline; }

    // Stage pixels. RangeError for a negative or non-finite size.
    const Rectangle& viewPort() const { return m_viewPort; }
    void setViewPort(const Rectangle& r);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    // Attached to a stage it is drawn and takes input; null detaches it.
    std::shared_ptr<Stage> stage() const { return m_stage.lock(); }
    void setStage(const std::shared_ptr<Stage>& stage);

    String text() const;
    void setText(StringView text);
    uint32_t color() const { return m_color; }
    void setColor(uint32_t rgb);
    const String& fontFamily() const { return m_fontFamily; }
    void setFontFamily(StringView family);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int px);
    bool editable() const { return m_editable; }
    void setEditable(bool v);
    bool displayAsPassword() const;
    void setDisplayAsPassword(bool v);
    int maxChars() const;
    void setMaxChars(int v);

    bool autoCorrect() const { return m_autoCorrect; }
    void setAutoCorrect(bool v) { m_autoCorrect = v; }
    // ArgumentError for values other than the AutoCapitalize and ReturnKeyLabel texts.
    const String& autoCapitalize() const { return m_autoCapitalize; }
    void setAutoCapitalize(StringView v);
    const String& returnKeyLabel() const { return m_returnKeyLabel; }
    void setReturnKeyLabel(StringView v);

    // The caret and selection, as UTF-16 indices.
    long selectionAnchorIndex() const;
    long selectionActiveIndex() const;
    void selectRange(long anchor, long active);

    // Takes the keyboard (IllegalOperationError when not attached to a stage with input).
    void assignFocus();
    bool hasFocus() const { return m_focused; }

    // Draws what the view port shows into a bitmap of the view port's size. ArgumentError when
    // the sizes differ, IllegalOperationError when not attached to a stage or disposed.
    void drawViewPortToBitmapData(BitmapData& bitmap) const;
    // Paints into a context whose origin is the stage's (the overlay layer calls it).
    void paint(cairo_t* cr) const;

    // Detaches it for good; later use throws IllegalOperationError.
    void dispose();
    bool disposed() const { return m_disposed; }

    // TextInputTarget
    void hostTextInput(const String& text) override;
    void hostKeyDown(const KeyboardEvent& event) override;

    // The editor inside (tests).
    TextField& field();

private:
    class Editor;
    void checkLive() const;
    void paintContent(cairo_t* cr) const;
    void applyFormat();
    void changed();
    void releaseFocus();
    bool inside(double stageX, double stageY) const;
    void onStagePress(MouseEvent& e);
    void onStagePointer(MouseEvent& e);

    bool m_multiline;
    Rectangle m_viewPort;
    bool m_visible = true;
    std::weak_ptr<Stage> m_stage;
    std::shared_ptr<Editor> m_field;
    uint32_t m_color = 0x000000;
    String m_fontFamily;  // "_sans": the fallback family until set
    int m_fontSize = 12;
    bool m_editable = true;
    bool m_autoCorrect = false;
    String m_autoCapitalize = AutoCapitalize::NONE;
    String m_returnKeyLabel = ReturnKeyLabel::DEFAULT;
    bool m_focused = false;
    bool m_pressInside = false;
    bool m_disposed = false;
    uint64_t m_layer = 0;
    uint64_t m_tokens[4] = {0, 0, 0, 0};
};

}  // namespace platform
