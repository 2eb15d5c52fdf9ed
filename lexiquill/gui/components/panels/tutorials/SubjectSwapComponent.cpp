/*
 * Builds a topic row from a band, an arrow, a title and a lesson area, and reports taps on it to
 * the dispatcher it was given. A tap changes nothing in the row itself: the open state moves only
 * through open and close. The parts are made in postConstruct, so open, close and height must not
 * be called before it.
 */
#include "lexiquill/gui/components/panels/tutorials/SubjectSwapComponent.hpp"

#include <algorithm>

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/tutorials/SubjectArea.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SubjectSwapComponent, u"lexiquill.gui.components.panels.tutorials::SubjectSwapComponent",
                           &LexiquillBtn::staticClassInfo())

double SubjectSwapComponent::GAP() { return pimora::ScalingFactors::getScaleNum(20); }

// The event's target may be an object inside the title, hence the contains check. A target that is
// missing or is no display object counts as no hit.
bool SubjectSwapComponent::hitBand(const platform::MouseEvent& e, const platform::DisplayObject& band,
                                   const platform::DisplayObjectContainer& title) {
    const auto* target = dynamic_cast<const platform::DisplayObject*>(e.target());
    return target && (target == &band || target == &title || title.contains(target));
}

SubjectSwapComponent::SubjectSwapComponent(platform::MakeKey makeKey, platform::EventDispatcher* sc, double width,
                                           double closeHeight, double, const platform::String& key,
                                           const platform::Value& value, const platform::String& id)
    : LexiquillBtn(makeKey, id), m_sc(sc), m_wdt(width), m_hgtClose(closeHeight), m_key(key), m_value(value) {}

void SubjectSwapComponent::postConstruct() {
    LexiquillBtn::postConstruct();
    m_titleBtn = pimora::ShapeFactory::createRect(m_wdt, m_hgtClose, 0, 0);
    m_openBtn = AppPictures::picture(u"smallArrow");
    platform::ColorTransform tint;
    tint.setColor(Globals::subjectColor);
    m_openBtn->setColorTransform(tint);
    m_title = platform::make<pimora::GuiTextQuick>(m_key, 35, Globals::subjectColor, Globals::defTitleFont);
    // The height is taken before the width limit lets the title wrap, so it is that of the
    // unwrapped title. It centres the first line in the band, and further lines grow downwards.
    // With a closed height of 60 and a line of 40 the title starts at 10; wrapped to a height of
    // 80 it ends at 90, where the lesson area is placed.
    m_lineHgt = m_title->height();
    m_title->setMaxWidth(m_wdt);
    m_mainArea = platform::make<SubjectArea>(m_wdt - 2.5 * GAP(), 0, id());
    m_mainArea->submit(m_value);

    m_openBtn->setX(Globals::EDIT_AREA_INNER_X_GAP);
    m_openBtn->setY((m_hgtClose - m_openBtn->height()) / 2);
    const double right = m_openBtn->x() + m_openBtn->width();
    m_title->setX(right);
    m_title->setY((m_hgtClose - m_lineHgt) / 2);
    m_mainArea->setX(right + GAP());
    m_mainArea->setY(m_title->y() + m_title->height());
    // The lesson area is left out here; open adds it.
    addChild(m_titleBtn);
    addChild(m_openBtn);
    addChild(m_title);
}

void SubjectSwapComponent::open() {
    m_opened = true;
    m_mainArea->open();
    if (m_mainArea->parent() != this) addChild(m_mainArea);
}

void SubjectSwapComponent::close() {
    m_opened = false;
    m_mainArea->close();
    if (m_mainArea->parent() == this) removeChild(m_mainArea);
}

// A wrapped title can outgrow the band, so the larger of the two counts. With a band of 60, a
// title ending at 90 and a lesson of 200 below it, the row is 90 high closed and 290 open.
double SubjectSwapComponent::height() const {
    double h = std::max(m_hgtClose, m_title->y() + m_title->height());
    if (m_opened) h = std::max(h, m_mainArea->y() + m_mainArea->height());
    return h;
}

void SubjectSwapComponent::onClick(platform::MouseEvent& e) {
    // The end of a drag is not taken as a tap, so scrolling the list does not toggle a topic.
    if (pimora::DraggingParsers::IsDragged() || !m_sc) return;
    if (!m_opened)
        m_sc->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_SUBJECT_ITEM_CLICKED, m_key));
    else if (hitBand(e, *m_titleBtn, *m_title))
        m_sc->dispatchEvent(std::make_shared<SwapEvent>(SwapEvent::SWAP_SUBJECT_ITEM_CLOSED, m_key));
}

}  // namespace lexiquill
