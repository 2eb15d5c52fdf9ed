#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SwapArea, u"lexiquill.gui.components.panels.enrichment::SwapArea",
                           &pimora::GuiElement::staticClassInfo())

SwapArea::SwapArea(const platform::String& id, double width, double height)
    : pimora::GuiElement(id), m_width(width), m_height(height) {}

}  // namespace lexiquill
