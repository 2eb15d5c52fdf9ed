/*
 * Stacks a title and a Bar, and hands later fractions straight to that Bar, which does the
 * limiting and drawing.
 */
#include "lexiquill/gui/components/panels/enrichment/review/ReviewBar.hpp"

#include <cmath>

#include "lexiquill/settings/Globals.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ReviewBar, u"lexiquill.gui.components.panels.enrichment.review::ReviewBar",
                           &pimora::GuiElement::staticClassInfo())

ReviewBar::ReviewBar(platform::MakeKey makeKey, double width, double height, uint32_t color, double fraction,
                     const platform::String& title, const platform::String& id)
    : pimora::GuiElement(makeKey, id) {
    m_title = platform::make<pimora::GuiTextQuick>(title, 35, Globals::regularColor, Globals::defTitleFont);
    addChild(m_title);
    m_bar = platform::make<Bar>(width, height, color, fraction, id + u"_bar");
    // The title's measured height sets the bar's place, cut to a whole pixel: a title at 0 that is
    // 41.6 high puts the bar at 41.
    m_bar->setY(std::trunc(m_title->y() + m_title->height()));
    addChild(m_bar);
}

void ReviewBar::update(double fraction) { m_bar->update(fraction); }

}  // namespace lexiquill
