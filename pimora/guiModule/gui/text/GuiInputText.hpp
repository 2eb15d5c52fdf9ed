#pragma once
// An editable text element: an input field in an embedded font, sized in design units, on an
// optional rounded background whose fill changes while the field has the focus. The field's
// "focusIn" and "focusOut" are dispatched again from the element, after the background has
// been redrawn.
//
// Redraws (multiline, wdt, textAlign) put back the text last given through `text`, replacing
// what was typed since; resizeHeight keeps what the field shows. The field lives from
// construction to destroy, so settings made on it directly survive redraws.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/descriptors/GuiTextBoarderDesc.hpp"
#include "platform/text/TextField.hpp"

namespace pimora {

class GuiInputText : public GuiElement {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 0xFFFFFFFFu;
    static constexpr int32_t BASIC_WIDTH_MARGIN = 25;

    // textFieldWidth is in design units (its whole part counts). NO_VALUE size and colour and
    // the empty font take the GUI settings' defaults. A bordered field is getScaleNum(width)
    // pixels wide in all, the field getScaleNum(25) narrower and centred; a width below that
    // margin gives a field of width 0.
    explicit GuiInputText(platform::MakeKey makeKey, double textFieldWidth = 150, uint32_t fSize = NO_VALUE,
                          uint32_t fColor = NO_VALUE, const platform::String& fName = {}, bool showBorder = false,
                          std::shared_ptr<GuiTextBoarderDesc> borderDesc = nullptr, const platform::String& id = {},
                          double borderHeight = NAN);
    ~GuiInputText() override;

    const int32_t RECTANGLE_FILLETE;
    const int32_t HEIGHT_MERGIN;
    int32_t WIDTH_MARGIN;

    // The input field itself (null after destroy).
    std::shared_ptr<platform::TextField> m_text;
    const std::shared_ptr<platform::TextField>& textField() const { return m_text; }

    // What the field holds now.
    platform::String text() const;
    // Stores the text that redraws put back and shows it now (no redraw).
    void setText(const platform::String& v);
    void setTextAlign(const std::optional<platform::String>& value);
    const std::optional<platform::String>& textAlign() const { return m_textAlign; }
    // Design units in, pixels out.
    void setWdt(double value);
    uint32_t wdt() const { return m_width; }
    void setMultiline(bool val);
    bool multiline() const { return m_multiline; }
    // Pixel size := getScaleNum(s) (without the + 1 of construction) for text typed or set
    // from now on; no redraw.
    void setSize(double s);
    // The constructor's size argument.
    uint32_t size() const { return m_originalSize; }
    uint32_t pixelSize() const { return m_size; }
    // Colours all text already in the field and the text to come; no redraw.
    void setColor(uint32_t c);
    void setMaxChars(int val);
    void setDisplayAsPassword(bool val);
    // Shows the background from now on in this regular colour (changing the shared record);
    // the field keeps its place until the next redraw.
    void setBackgroundColor(uint32_t c);
    double resizeHeight() const;
    // Keeps what the field shows across the redraw.
    void setResizeHeight(double val);
    // The soft keyboard is needed and requested, and the field takes the stage focus.
    void forceFocusIn();
    // The stage takes the focus back.
    void clearforceFocusIn();

    const std::shared_ptr<GuiTextBoarderDesc>& borderDesc() const { return m_borderDesc; }
    const platform::SpritePtr& backgroundLayer() const { return m_backgroundLayer; }
    const platform::SpritePtr& textLayer() const { return m_textLayer; }
    bool showBorder() const { return m_showBorder; }

    void destroy() override;

private:
    void redraw();
    void drawBackground(bool focused);
    void onFieldFocus(platform::Event& e, bool focused);
    void dropFieldListeners();
    platform::TextField& field() const;
    platform::Stage* focusStage() const;

    uint32_t m_color;
    uint32_t m_size;
    uint32_t m_originalSize;
    platform::String m_font;
    std::shared_ptr<GuiTextBoarderDesc> m_borderDesc;
    platform::String m_strText;
    std::optional<platform::String> m_textAlign;
    platform::SpritePtr m_backgroundLayer;
    platform::SpritePtr m_textLayer;
    bool m_showBorder;
    uint32_t m_width = 0;
    double m_height;
    bool m_multiline = false;
    uint64_t m_focusInToken = 0;
    uint64_t m_focusOutToken = 0;
};

using GuiInputTextPtr = std::shared_ptr<GuiInputText>;

}  // namespace pimora
