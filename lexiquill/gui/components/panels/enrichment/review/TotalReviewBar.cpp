/*
 * Turns a score fraction into a filled bar and a coloured verdict text. The parts are made by
 * resize, not by the constructor, and update returns at once while they are missing. The score
 * itself is not stored, so after a rebuild it has to be sent again.
 */
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"

#include <cmath>

#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TotalReviewBar, u"lexiquill.gui.components.panels.enrichment.review::TotalReviewBar",
                           &LexiquillEnrichmentExtraComponent::staticClassInfo())

TotalReviewBar::TotalReviewBar(platform::MakeKey makeKey, uint32_t defColor, double defPrecent,
                               const platform::String& id)
    : LexiquillEnrichmentExtraComponent(makeKey, id), defColor(defColor), defPrecent(defPrecent) {}

// An unchanged width returns early, which keeps the score on show. Otherwise the text is made
// first, because the bar's height is 0.6 of the text's: 31 gives 18.
void TotalReviewBar::resize(double width) {
    if (totalWdt && *totalWdt == width) return;
    totalWdt = width;
    removeChildren();
    m_barStatus = platform::make<pimora::GuiTextQuick>(Globals::phrases()->poor, 25, defColor, Globals::defTitleFont);
    m_bar = platform::make<Bar>(0.75 * width, std::trunc(0.6 * m_barStatus->height()), defColor, defPrecent,
                                id() + u"_bar");
    m_barStatus->setY(m_bar->y() + m_bar->height() + 1);
    addChild(m_bar);
    addChild(m_barStatus);
    update(defPrecent);
}

// The lower bounds belong to the better verdict: 0.3 is already avarage and 0.7 already good. NaN
// counts as 0 and so reads as poor.
void TotalReviewBar::update(const platform::Value& value) {
    if (!m_bar) return;
    double fraction = value.toNumber();
    if (std::isnan(fraction)) fraction = 0;
    const auto& phrases = *Globals::phrases();
    platform::String text = phrases.good;
    uint32_t color = WritingReviewItem::GOOD_COLOR;
    if (fraction < 0.3) {
        text = phrases.poor;
        color = WritingReviewItem::POOR_COLOR;
    } else if (fraction < 0.7) {
        text = phrases.avarage;
        color = WritingReviewItem::AVARAGE_COLOR;
    }
    // The colour must be set before the bar's update, which draws the fill with it.
    m_bar->setColor(color);
    m_barStatus->setText(text);
    m_barStatus->setTextColor(color);
    // Centred after the text is set, since each verdict has its own width.
    m_barStatus->setX((m_bar->width() - m_barStatus->width()) / 2);
    m_bar->update(fraction);
}

}  // namespace lexiquill
