#pragma once
// A rounded track with a fill for a fraction. The drawn fraction is held to 0..1; a fill that
// comes out no wider than nothing is not drawn.
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class Bar : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    Bar(platform::MakeKey makeKey, double width, double height, uint32_t color, double fraction,
        const platform::String& id = {});

    void update(double fraction);
    // Taken by the fill when it is next drawn.
    void setColor(uint32_t color) { barColor = color; }

    double wdt;
    double hgt;
    uint32_t barColor;
    const platform::BitmapPtr& bg() const { return m_bg; }
    // None while the fill has no width.
    const platform::BitmapPtr& dynamicBar() const { return m_dynamicBar; }
    double fraction() const { return m_fraction; }

private:
    platform::BitmapPtr m_bg;
    platform::BitmapPtr m_dynamicBar;
    double m_fraction = 0;
};

}  // namespace lexiquill
