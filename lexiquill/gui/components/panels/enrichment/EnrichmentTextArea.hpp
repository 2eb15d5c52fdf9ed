#pragma once
// The frame shared by the five word tabs: one wrapping HTML label in a scroller with a vertical
// bar whose thumb shows only while the text is taller than the view. Each tab composes its HTML
// from its descriptor and shows it through show(). Headings are black font elements over the
// blue body. The label is drawn into a bitmap, so links in texts the service sends stay inert.
#include <memory>

#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class EnrichmentTextArea : public SwapArea {
public:
    PLATFORM_CLASS_INFO

    EnrichmentTextArea(platform::MakeKey makeKey, const platform::String& id, double width, double height,
                       uint32_t titleColor);

    // The heading followed by a line break.
    static platform::String heading(const platform::String& text);
    // A list's elements in their text form joined by "," with no space.
    static platform::String listText(const platform::Value& list);

    const StatusParams& params() const { return m_params; }
    const pimora::GuiTextQuickPtr& text() const { return m_text; }
    const std::shared_ptr<pimora::GuiScroller>& scroll() const { return m_scroll; }
    const std::shared_ptr<pimora::GuiScrollBarLogic>& scrollBar() const { return m_scrollBar; }

protected:
    // Empties the view and sets the label to html; the scroller shows it when build is true.
    void show(const platform::String& html, bool build);

private:
    StatusParams m_params;
    pimora::GuiTextQuickPtr m_text;
    std::shared_ptr<pimora::GuiScroller> m_scroll;
    std::shared_ptr<pimora::GuiScrollBarLogic> m_scrollBar;
    platform::SpritePtr m_bar;
};

}  // namespace lexiquill
