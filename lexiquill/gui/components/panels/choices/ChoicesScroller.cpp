/*
 * Refills the suggestion list on each update while keeping one scroller, one scroll bar and one
 * thumb sprite for its whole life. An update redraws the thumb, creates the bar or detaches it,
 * empties the list, submits a row for each suggestion, and only then puts the bar back and builds
 * the list. The bar exists only after the first update, so bar() is null until then.
 */
#include "lexiquill/gui/components/panels/choices/ChoicesScroller.hpp"

#include <algorithm>

#include "lexiquill/gui/components/panels/choices/CorrectionItem.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Number.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ChoicesScroller, u"lexiquill.gui.components.panels.choices::ChoicesScroller",
                           &pimora::GuiElement::staticClassInfo())

ChoicesScroller::ChoicesScroller(platform::MakeKey makeKey, double w, double viewHeight, double inset)
    : pimora::GuiElement(makeKey), m_w(w), m_viewHeight(viewHeight), m_inset(inset) {
    m_list = platform::make<pimora::GuiScroller>(w - pimora::ScalingFactors::getScaleNum(15), viewHeight);
    addChild(m_list);
    m_thumb = platform::make<platform::Sprite>();
}

// A view of 150 gives min(50, 42) = 42, and one of 90 gives 30, so three rows of this height fit;
// a row whose label is taller grows beyond it.
double ChoicesScroller::rowHeight() const { return std::min(m_viewHeight / 3, 42.0); }

void ChoicesScroller::update(const StatusParams& params,
                             const std::vector<std::shared_ptr<SuggestionDesc>>& suggestions,
                             const std::shared_ptr<CorrectionDesc>& correction) {
    const double r = rowHeight();
    const double thickness = pimora::ScalingFactors::getScaleNum(15);
    auto& g = m_thumb->graphics();
    // Without the clear, each update would draw its shape over the earlier ones.
    g.clear();
    g.beginFill(params.corrScrollBarColor);
    g.drawRoundRect(0, 5, thickness, m_viewHeight, 0.15 * m_viewHeight, 0.15 * m_viewHeight);
    g.endFill();

    if (!m_bar) {
        platform::SpritePtr thumb = m_thumb;
        // The factory captures the sprite, not this object, and returns it for whatever length is
        // asked; redrawing that sprite therefore recolours the bar already made.
        m_bar = platform::make<pimora::GuiScrollBarLogic>(
            m_viewHeight, thickness, [thumb](double) -> platform::DisplayObjectPtr { return thumb; },
            [](double) -> platform::DisplayObjectPtr { return platform::make<platform::Sprite>(); }, nullptr, nullptr,
            false);
        m_list->bindScrollbar(m_bar);
    } else if (auto parent = m_bar->parent()) {
        parent->removeChild(m_bar);
    }
    m_list->clearList(true);
    int n = 1;
    for (const auto& suggestion : suggestions) {
        // A null entry uses up no number: A, null, B become correction_1 and correction_2.
        if (!suggestion) continue;
        m_list->submitItem(platform::make<CorrectionItem>(u"correction_" + platform::Number::toString(n++), correction,
                                                          m_w, r, *suggestion, params.corrScrollColor, m_inset));
    }
    addChild(m_bar);
    m_list->build();
    // The bar covers the list's last 5 pixels: at w = 400 and a thickness of 15 the list is 385
    // wide and the bar starts at 380.
    m_bar->setX(m_list->x() + m_w - thickness - 5);
    m_bar->setY(m_list->y());
}

}  // namespace lexiquill
