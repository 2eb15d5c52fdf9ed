#pragma once
// The list of the choices panel: a vertical GuiScroller of (w - s(15)) by L pixels with a vertical
// scroll bar beside it, whose thumb is redrawn in the type's corrScrollBarColor at each update.
// Rows are min(L / 3, 42) pixels high; the bar is enabled only when the rows are taller than L.
#include <memory>
#include <vector>

#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class CorrectionDesc;
class SuggestionDesc;

class ChoicesScroller : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    ChoicesScroller(platform::MakeKey makeKey, double w, double viewHeight, double inset);

    void update(const StatusParams& params, const std::vector<std::shared_ptr<SuggestionDesc>>& suggestions,
                const std::shared_ptr<CorrectionDesc>& correction);

    const std::shared_ptr<pimora::GuiScroller>& list() const { return m_list; }
    const std::shared_ptr<pimora::GuiScrollBarLogic>& bar() const { return m_bar; }
    double rowHeight() const;
    double height() const override { return m_viewHeight; }

private:
    double m_w;
    double m_viewHeight;
    double m_inset;
    std::shared_ptr<pimora::GuiScroller> m_list;
    std::shared_ptr<pimora::GuiScrollBarLogic> m_bar;
    platform::SpritePtr m_thumb;
};

}  // namespace lexiquill
