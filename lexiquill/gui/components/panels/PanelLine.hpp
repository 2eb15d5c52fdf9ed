#pragma once
// A horizontal line one pixel thick, fully opaque, from the element's origin; update recolours
// it to a correction type's corrScrollBarColor.
#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class PanelLine : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    PanelLine(platform::MakeKey makeKey, const platform::String& id, double width, uint32_t color);

    void update(const StatusParams& params);
    void setColor(uint32_t color);
    uint32_t color() const { return m_color; }

private:
    double m_width;
    uint32_t m_color;
    platform::SpritePtr m_line;
};

}  // namespace lexiquill
