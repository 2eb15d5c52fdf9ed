#pragma once
// The SDK's text label: one text, plain or HTML, in an embedded font, sized in design units
// (getScaleNum(size) + 1 pixels). By default it renders its text once into a bitmap and shows
// the bitmap; it can keep a live field instead (selection, links), draw a glow stroke around
// the letters, wrap at a maximum width and show the current locale's text. Every property
// change redraws at once.
//
// m_textField is public: callers may set properties on it or put another field of the same
// kind in its place (a bidirectional field, say); the next draw renders whatever is there.
// A bitmap draw without a stroke drops the field, so the next draw makes a plain one.
//
// Blank rule: with bitmap caching on, an empty text is stored as a single space (so that the
// bitmap has a size) and the label is marked blank; the mark survives redraws and clears only
// when text, appendText or a non-empty htmlText gives the label content, so appendText on a
// blank label starts the text afresh.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"

namespace pimora {

class GuiTextQuick : public GuiElement {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 0xFFFFFFFFu;
    static constexpr const char16_t* ALIGN_CENTER = u"center";
    static constexpr const char16_t* ALIGN_LEFT = u"left";
    static constexpr const char16_t* ALIGN_RIGHT = u"right";

    // NO_VALUE size and colour and the empty font take GuiModuleSettings' TEXT_SIZE,
    // TEXT_COLOR and TEXT_FONT. A stroke colour of NO_VALUE means no stroke; the glow size is
    // strokeThickness + 1.
    explicit GuiTextQuick(platform::MakeKey makeKey, const platform::String& txt = {}, uint32_t fSize = NO_VALUE,
                          uint32_t fColor = NO_VALUE, const platform::String& fName = {},
                          uint32_t strokeColor = NO_VALUE, uint32_t strokeThickness = 1,
                          const platform::String& id = {}, bool bitmapCaching = true, bool selectable = false);

    // The field the next draw renders.
    std::shared_ptr<platform::TextField> m_textField;

    // Clears the HTML text and stores the plain text.
    void setText(const platform::String& val);
    // The stored text (a single space while the label is blank).
    const platform::String& text() const { return m_text; }
    void setHtmlText(const platform::String& val);
    const std::optional<platform::String>& htmlText() const { return m_htmlText; }
    void appendText(const platform::String& s);
    // A caller's format replaces the label's own (its font, size and colour are then not
    // used); its bold flag is set from the label's. Null restores the label's own.
    void setTextFormat(const std::shared_ptr<platform::TextFormat>& val);
    // "center", "left" or "right"; anything else raises through the GUI logger and draws nothing.
    void setTextAlignment(const platform::String& value);
    const platform::String& textAlignment() const { return m_alignment; }
    void setBold(bool value);
    bool bold() const { return m_bold; }
    // NO_VALUE switches the stroke off.
    void setStrokeColor(uint32_t val);
    uint32_t strokeColor() const { return m_strokeColor; }
    // The glow size itself (the constructor's thickness t gives t + 1).
    void setStrokeThickness(uint32_t val);
    void setTextColor(uint32_t val);
    uint32_t textColor() const { return m_color; }
    void setSelectable(bool val);
    bool selectable() const { return m_selectable; }
    // Design units; the stored design size again draws nothing.
    void setTextSize(uint32_t fSize);
    // The design size last given (NO_VALUE while the constructor's default stands).
    uint32_t size() const { return m_originalSize; }
    // The pixel size.
    uint32_t pixelSize() const { return m_size; }
    void setTextFont(const platform::String& val);
    const platform::String& textFont() const { return m_font; }
    // Pixels; NaN puts the text on one line.
    void setMaxWidth(double val);
    double maxWidth() const { return m_maxWidth; }
    // Draws only when the value changes.
    void setBitmapCaching(bool value);
    bool bitmapCaching() const { return m_bitmapCaching; }
    bool isBlank() const { return m_isBlank; }
    void hide() { setVisible(false); }
    void show() { setVisible(true); }

    void destroy() override;

private:
    void draw();

    uint32_t m_size;
    uint32_t m_originalSize;
    uint32_t m_color;
    uint32_t m_strokeColor;
    uint32_t m_strokeSize;
    bool m_bold = false;
    platform::String m_font;
    platform::String m_text;
    std::optional<platform::String> m_htmlText;
    bool m_bitmapCaching;
    bool m_selectable;
    platform::String m_alignment = ALIGN_LEFT;
    double m_maxWidth = NAN;
    std::shared_ptr<platform::TextFormat> m_format;
    bool m_isBlank = true;
};

using GuiTextQuickPtr = std::shared_ptr<GuiTextQuick>;

}  // namespace pimora
