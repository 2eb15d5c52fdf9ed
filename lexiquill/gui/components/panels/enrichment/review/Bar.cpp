/*
 * Draws a rounded track once and lays a separate fill over it, which each update throws away and
 * makes anew from the current colour and fraction. The track is added first, so the fill lies on
 * top.
 */
#include "lexiquill/gui/components/panels/enrichment/review/Bar.hpp"

#include <algorithm>
#include <cmath>

#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(Bar, u"lexiquill.gui.components.panels.enrichment.review::Bar",
                           &pimora::GuiElement::staticClassInfo())

namespace {
// Sizes are cut to whole pixels, and the corner value follows from the cut height: a height of 25
// gives 17.
platform::BitmapPtr roundBar(double w, double h, uint32_t color) {
    const int iw = static_cast<int>(std::trunc(w));
    const int ih = static_cast<int>(std::trunc(h));
    return pimora::ShapeFactory::customRoundRect(iw, ih, static_cast<int>(std::trunc(0.7 * ih)), color, 0, 1, 0, 0,
                                                 true, true, true, true, 2, 2);
}
}  // namespace

Bar::Bar(platform::MakeKey makeKey, double width, double height, uint32_t color, double fraction,
         const platform::String& id)
    : pimora::GuiElement(makeKey, id), wdt(width), hgt(height), barColor(color) {
    m_bg = roundBar(wdt, hgt, Globals::enrichmentLineColor);
    addChild(m_bg);
    update(fraction);
}

// NaN counts as 0, since a clamp alone would let it through. The old fill goes before the size
// check, so a fraction too small to draw leaves an empty track.
void Bar::update(double fraction) {
    // Scores outside 0..10 still give their verdict; the fill stays inside its track.
    m_fraction = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    if (m_dynamicBar) removeChild(m_dynamicBar);
    m_dynamicBar = nullptr;
    const double inset = pimora::ScalingFactors::getScaleNum(6);
    // Both insets come off the width, so a full bar stops one inset short of the right edge. With
    // a width of 200 and an inset of 6, a fraction of 0.5 gives 88, while 0.05 gives -2 and no
    // fill.
    const double w = std::trunc(wdt * m_fraction - 2 * inset);
    const double h = std::trunc(hgt - 2 * inset);
    if (w <= 0 || h <= 0) return;
    m_dynamicBar = roundBar(w, h, barColor);
    m_dynamicBar->setX(inset);
    m_dynamicBar->setY((m_bg->height() - m_dynamicBar->height()) / 2);
    addChild(m_dynamicBar);
}

}  // namespace lexiquill
