/*
 * Keeps a total score bar placed in the title line of an accordion row and passes review data on
 * to it and to the content area. Construction makes both parts, layout gives the bar its width and
 * place, and updateData fills them. The bar ignores updates until its first resize, so layout has
 * to come before a score.
 */
#include "lexiquill/gui/components/panels/enrichment/WritingReviewItem.hpp"

#include <cmath>

#include "lexiquill/gui/components/panels/enrichment/WritingReviewArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/TotalReviewBar.hpp"
#include "lexiquill/server/descriptors/InfoDesc.hpp"
#include "lexiquill/server/descriptors/ScoresDesc.hpp"
#include "lexiquill/server/descriptors/TotalDesc.hpp"
#include "lexiquill/server/descriptors/WritingReviewDesc.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(WritingReviewItem, u"lexiquill.gui.components.panels.enrichment::WritingReviewItem",
                           &SwapItem::staticClassInfo())

WritingReviewItem::WritingReviewItem(platform::MakeKey makeKey, platform::EventDispatcher* sc, double wdt,
                                     double hgtClose, double hgtOpen, const std::optional<platform::String>& title,
                                     const std::function<void()>& tap, bool open, const platform::String& id)
    : SwapItem(makeKey, sc, wdt, hgtClose, hgtOpen, title, tap, open, id) {
    // The three styles are read from Globals once and shared by later rows. They are filled before
    // the area is made because ErrorsCountReview takes its colours from them while it is
    // constructed.
    if (!s_fields->made) {
        s_fields->made = true;
        grammarParams = Globals::getStatusParams(u"grammar");
        spellingParams = Globals::getStatusParams(u"spelling");
        styleParams = Globals::getStatusParams(u"style");
    }
    m_area = platform::make<WritingReviewArea>(wdt - pimora::ScalingFactors::getScaleNum(50), hgtOpen - hgtClose);
    m_totalBar = platform::make<TotalReviewBar>(POOR_COLOR, 0.4, u"totalBar");
}

std::shared_ptr<SwapArea> WritingReviewItem::getMainArea() { return m_area; }

void WritingReviewItem::layout() {
    SwapItem::layout();
    if (!m_totalBar) return;
    if (m_totalBar->parent() != m_holder.get()) m_holder->addChild(m_totalBar);
    // The bar gets 0.7 of the gap between title and arrow, then is centred by the width it
    // reports. With the title ending at 100 and the arrow at 300 it is resized to 140; a reported
    // width of 105 puts it at 100 + 95 / 2 = 147.5.
    const double titleRight = m_title->x() + m_title->width();
    const double arrowX = m_openBtn->x();
    m_totalBar->resize(0.7 * (arrowX - titleRight));
    m_totalBar->setX(titleRight + (arrowX - titleRight - m_totalBar->width()) / 2);
    // The closed height is used, so opening the row does not move the bar.
    m_totalBar->setY(std::trunc((m_hgtClose - m_totalBar->height()) / 2));
}

void WritingReviewItem::updateData(const StatusParams&, const std::shared_ptr<InfoDesc>& info) {
    if (!info || !info->writingReview) return;
    const auto& review = info->writingReview;
    // A review without a total score leaves the bar as it was; the content is still updated.
    if (review->scores && review->scores->total && review->scores->total->score)
        m_totalBar->update(WritingReviewArea::scoreFraction(platform::Value(*review->scores->total->score)));
    m_area->updateData(review);
}

}  // namespace lexiquill
