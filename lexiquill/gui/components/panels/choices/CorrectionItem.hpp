#pragma once
// One row of the choices list (element id "correction_" + n): the suggestion's replacement, or
// its alert text on an inert row, at the row's height in design units, at x = the inset and
// centred vertically over a transparent rectangle that makes the whole width the tap area. A tap
// on an enabled row that is not the end of a drag applies the text to the correction's mark;
// rows report no clicks. The row is cached as a bitmap.
#include <memory>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace platform {
class MouseEvent;
}

namespace lexiquill {

class CorrectionDesc;
class SuggestionDesc;

class CorrectionItem : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    CorrectionItem(platform::MakeKey makeKey, const platform::String& id,
                   const std::shared_ptr<CorrectionDesc>& correction, double w, double rowHeight,
                   const SuggestionDesc& suggestion, uint32_t textColor, double inset);
    void postConstruct() override;

    bool enable = false;
    const pimora::GuiTextQuickPtr& label() const { return m_label; }
    const std::shared_ptr<CorrectionDesc>& correction() const { return m_correction; }
    double height() const override { return m_height; }
    void destroy() override;

private:
    void onTap(platform::MouseEvent& e);

    std::shared_ptr<CorrectionDesc> m_correction;
    pimora::GuiTextQuickPtr m_label;
    double m_height;
};

}  // namespace lexiquill
