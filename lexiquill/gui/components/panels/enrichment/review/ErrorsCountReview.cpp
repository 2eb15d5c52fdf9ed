/*
 * Shows three counts as pairs of texts, a coloured name and a value to its right, stacked in two
 * columns. The constructor builds and places the pairs with starting numbers; the update methods
 * then only replace a value's text through setValue. The colours come from the shared styles of
 * WritingReviewItem, which must be filled before this element is made.
 */
#include "lexiquill/gui/components/panels/enrichment/review/ErrorsCountReview.hpp"

#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ErrorsCountReview,
                           u"lexiquill.gui.components.panels.enrichment.review::ErrorsCountReview",
                           &pimora::GuiElement::staticClassInfo())

ErrorsCountReview::ErrorsCountReview(platform::MakeKey makeKey, const platform::String& id)
    : pimora::GuiElement(makeKey, id) {
    const auto& phrases = *Globals::phrases();
    // Index 0 is spelling, 1 grammar and 2 style in all the arrays here, and the update methods
    // rely on the same order.
    const std::array<platform::String, 3> names = {phrases.spelling, phrases.grammar, phrases.style};
    const std::array<uint32_t, 3> colors = {WritingReviewItem::spellingParams.titleColor,
                                            WritingReviewItem::grammarParams.titleColor,
                                            WritingReviewItem::styleParams.titleColor};
    const std::array<int32_t, 3> initial = {300, 20, 1};
    // Set before the loop, because setValue puts the unit in front of the number.
    m_units = {phrases.errors, phrases.errors, phrases.tips};
    double nameY = 0;
    double valueY = 0;
    for (size_t i = 0; i < 3; ++i) {
        m_names[i] = platform::make<pimora::GuiTextQuick>(names[i] + u" ", 32, colors[i], Globals::defTitleFont);
        m_names[i]->setY(nameY);
        nameY = m_names[i]->y() + m_names[i]->height();
        addChild(m_names[i]);
        m_values[i] = platform::make<pimora::GuiTextQuick>(u"", 32, Globals::regularColor, Globals::defTitleFont);
        // The text is set before the height is read for the next value's place. The starting
        // number stays until the matching update.
        setValue(i, initial[i]);
        m_values[i]->setX(m_names[i]->x() + m_names[i]->width());
        m_values[i]->setY(valueY);
        valueY = m_values[i]->y() + m_values[i]->height();
        addChild(m_values[i]);
    }
}

// The index is not checked and must be below 3.
void ErrorsCountReview::setValue(size_t i, int32_t value) {
    m_values[i]->setText(m_units[i] + u" - " + Globals::convertBigInt(value));
}

void ErrorsCountReview::updateSpellingErrors(int32_t value) { setValue(0, value); }

void ErrorsCountReview::updateGrammarErrors(int32_t value) { setValue(1, value); }

void ErrorsCountReview::updateStyleTips(int32_t value) { setValue(2, value); }

}  // namespace lexiquill
