/*
 * Builds one label, one scroller and one scroll bar in the constructor and reuses them for each
 * text. A derived tab composes its HTML with heading and listText, then passes it to show, which
 * empties the scroller, changes the label and, if asked, submits it again and builds.
 */
#include "lexiquill/gui/components/panels/enrichment/EnrichmentTextArea.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EnrichmentTextArea, u"lexiquill.gui.components.panels.enrichment::EnrichmentTextArea",
                           &SwapArea::staticClassInfo())

EnrichmentTextArea::EnrichmentTextArea(platform::MakeKey makeKey, const platform::String& id, double width,
                                       double height, uint32_t titleColor)
    : SwapArea(makeKey, id, width, height) {
    m_params.corrScrollBarColor = 0xCAEAFF;
    m_params.titleColor = titleColor;
    const double s15 = pimora::ScalingFactors::getScaleNum(15);
    const double viewHeight = height - pimora::ScalingFactors::getScaleNum(25);
    m_text = platform::make<pimora::GuiTextQuick>(u"", 35, m_params.titleColor, Globals::defTitleFont);
    // The label wraps one bar thickness short of the scroller's width, leaving room for the bar.
    m_text->setMaxWidth(width - s15);
    m_scroll = platform::make<pimora::GuiScroller>(width, viewHeight);
    addChild(m_scroll);
    // One thumb shape whatever length the bar asks for: the bar scales it.
    m_bar = platform::make<platform::Sprite>();
    auto& g = m_bar->graphics();
    g.beginFill(m_params.corrScrollBarColor);
    // The corner size is 15 percent of the full height, so a height of 400 gives 60.
    g.drawRoundRect(0, 5, s15, height, 0.15 * height, 0.15 * height);
    g.endFill();
    // The lambda holds the sprite through this local copy and so does not depend on this object.
    platform::SpritePtr thumb = m_bar;
    m_scrollBar = platform::make<pimora::GuiScrollBarLogic>(
        viewHeight, s15, [thumb](double) -> platform::DisplayObjectPtr { return thumb; },
        [](double) -> platform::DisplayObjectPtr { return platform::make<platform::Sprite>(); }, nullptr, nullptr,
        false);
    m_scroll->bindScrollbar(m_scrollBar);
}

platform::String EnrichmentTextArea::heading(const platform::String& text) {
    return u"<font color=\"#0\">" + text + u"</font>\n";
}

platform::String EnrichmentTextArea::listText(const platform::Value& list) { return list.toString(); }

void EnrichmentTextArea::show(const platform::String& html, bool build) {
    // The same label is submitted again below, so it has to survive this clear.
    m_scroll->clearList(false);
    m_text->setHtmlText(html);
    // The label already holds the new text here, but it is not in the scroller.
    if (!build) return;
    m_scroll->submitItem(m_text);
    m_scroll->build();
}

}  // namespace lexiquill
