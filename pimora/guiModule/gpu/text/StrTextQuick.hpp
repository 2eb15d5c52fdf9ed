#pragma once
// The GPU layer's text label: one plain text in an embedded font, rasterised by a display-tree
// text field on every change and shown as one GPU image (its only child), with an optional glow
// stroke around the letters. Sizes are design units (getScaleNum(size) + 1 pixels); the text
// given to the constructor is looked up in the current locale, a text set later is not.
#include <cstdint>
#include <memory>

#include "pimora/guiModule/gpu/StrElement.hpp"
#include "platform/text/TextField.hpp"

namespace pimora {

class StrTextQuick : public StrElement {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 4294967295u;

    // NO_VALUE size and colour and the empty font take GuiModuleSettings' TEXT_SIZE, TEXT_COLOR
    // and TEXT_FONT; a stroke colour of NO_VALUE means no stroke; the glow size is
    // strokeThickness + 1.
    explicit StrTextQuick(platform::MakeKey makeKey, const platform::String& text = {}, uint32_t fSize = NO_VALUE,
                          uint32_t fColor = NO_VALUE, const platform::String& fName = {},
                          uint32_t strokeColor = NO_VALUE, uint32_t strokeThickness = 1,
                          const platform::String& id = {}, bool selectable = false);
    void postConstruct() override;

    void setText(const platform::String& value);
    const platform::String& text() const { return m_text; }
    void setStrokeColor(uint32_t value);
    uint32_t strokeColor() const { return m_strokeColor; }
    // The glow size becomes the value itself (the constructor adds 1).
    void setStrokeThickness(uint32_t value);
    uint32_t strokeSize() const { return m_strokeSize; }
    void setTextColor(uint32_t value);
    uint32_t color() const { return m_color; }
    void setSelectable(bool value);
    bool selectable() const { return m_selectable; }
    void setTextFont(const platform::String& value);
    const platform::String& font() const { return m_font; }
    // Draws at getScaleNum(value) + 1 pixels; size() still answers the constructor's value.
    void setTextSize(uint32_t value);
    uint32_t size() const { return m_sizePassed; }
    uint32_t pixelSize() const { return m_size; }

    void hide() { setVisible(false); }
    void show() { setVisible(true); }
    void destroy() override;

private:
    void draw();

    std::shared_ptr<platform::TextField> m_field;
    uint32_t m_size;
    uint32_t m_sizePassed;
    uint32_t m_color;
    uint32_t m_strokeColor;
    uint32_t m_strokeSize;
    platform::String m_font;
    platform::String m_text;
    bool m_selectable;
};

}  // namespace pimora
