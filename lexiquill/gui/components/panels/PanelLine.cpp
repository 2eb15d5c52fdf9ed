/*
 * Recolours by replacement: setColor drops the old line shape and adds a new one of the same
 * width, and both the constructor and update go through it.
 */
#include "lexiquill/gui/components/panels/PanelLine.hpp"

#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(PanelLine, u"lexiquill.gui.components.panels::PanelLine",
                           &pimora::GuiElement::staticClassInfo())

PanelLine::PanelLine(platform::MakeKey makeKey, const platform::String& id, double width, uint32_t color)
    : pimora::GuiElement(makeKey, id), m_width(width), m_color(color) {
    setColor(color);
}

void PanelLine::setColor(uint32_t color) {
    m_color = color;
    // The constructor's call finds no line yet, so there is nothing to remove.
    if (m_line) removeChild(m_line);
    m_line = pimora::ShapeFactory::createLine(m_width, 1, color);
    addChild(m_line);
}

void PanelLine::update(const StatusParams& params) { setColor(params.corrScrollBarColor); }

}  // namespace lexiquill
