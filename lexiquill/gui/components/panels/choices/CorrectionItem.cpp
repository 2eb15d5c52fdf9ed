/*
 * Shows one suggestion as a row and turns a tap on it into a text correction. The constructor
 * decides from the suggestion whether the row is enabled, and onTap hands the label's text and the
 * correction's eventID to TextParserManager. destroy releases the label and the correction.
 */
#include "lexiquill/gui/components/panels/choices/CorrectionItem.hpp"

#include <cmath>

#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(CorrectionItem, u"lexiquill.gui.components.panels.choices::CorrectionItem",
                           &pimora::GuiElement::staticClassInfo())

CorrectionItem::CorrectionItem(platform::MakeKey makeKey, const platform::String& id,
                               const std::shared_ptr<CorrectionDesc>& correction, double w, double rowHeight,
                               const SuggestionDesc& suggestion, uint32_t textColor, double inset)
    : pimora::GuiElement(makeKey, id), m_correction(correction), m_height(rowHeight) {
    // Presence alone counts: an empty replacement still enables the row, while a suggestion with
    // only an alert leaves it inert.
    enable = suggestion.replace.has_value();
    const platform::String text = suggestion.replace ? *suggestion.replace : suggestion.alert.value_or(u"");
    // The text size is the row height cut to a whole number, so 33.7 gives 33.
    m_label = platform::make<pimora::GuiTextQuick>(text, static_cast<uint32_t>(std::trunc(rowHeight)), textColor,
                                                   Globals::defTitleFont);
    // The row must grow before the rectangle is drawn and the label centred, since both use
    // m_height: a label of 50 in a row of 42 makes the row 50 high with the label at y = 0.
    if (m_label->height() > m_height) m_height = m_label->height();
    addChild(pimora::ShapeFactory::createRect(w, m_height, 0, 0));
    m_label->setX(inset);
    m_label->setY((m_height - m_label->height()) / 2);
    addChild(m_label);
    setCacheAsBitmap(true);
}

void CorrectionItem::postConstruct() {
    pimora::GuiElement::postConstruct();
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &CorrectionItem::onTap));
}

void CorrectionItem::onTap(platform::MouseEvent&) {
    // The end of a drag of the list is no choice: scrolling never changes the text.
    if (!enable || pimora::DraggingParsers::IsDragged() || !m_correction) return;
    TextParserManager::Instance().correct(m_label->text(), m_correction->eventID);
}

void CorrectionItem::destroy() {
    if (m_label) m_label->destroy();
    m_label = nullptr;
    // With the correction gone, a late tap returns in onTap before it can touch the null label.
    m_correction = nullptr;
    pimora::GuiElement::destroy();
}

}  // namespace lexiquill
