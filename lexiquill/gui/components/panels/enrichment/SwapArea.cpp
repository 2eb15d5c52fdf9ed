/*
 * Defines the class info of SwapArea under GuiElement, and a constructor that stores the fixed
 * size which width and height report.
 */
#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SwapArea, u"lexiquill.gui.components.panels.enrichment::SwapArea",
                           &pimora::GuiElement::staticClassInfo())

SwapArea::SwapArea(platform::MakeKey makeKey, const platform::String& id, double width, double height)
    : pimora::GuiElement(makeKey, id), m_width(width), m_height(height) {}

}  // namespace lexiquill
