#pragma once
// The content area of an accordion row: whatever it draws, it reports the width and height it
// was made with, so the rows stack by their fixed sizes.
#include "pimora/guiModule/gui/basic/GuiElement.hpp"

namespace lexiquill {

class SwapArea : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    SwapArea(platform::MakeKey makeKey, const platform::String& id, double width, double height);

    double width() const override { return m_width; }
    double height() const override { return m_height; }

protected:
    double m_width;
    double m_height;
};

}  // namespace lexiquill
