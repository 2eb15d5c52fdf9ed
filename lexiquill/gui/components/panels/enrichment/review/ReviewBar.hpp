#pragma once
// A titled score bar of the writing review: the title over a Bar (id: this id + "_bar").
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/review/Bar.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class ReviewBar : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    ReviewBar(platform::MakeKey makeKey, double width, double height, uint32_t color, double fraction,
              const platform::String& title, const platform::String& id);

    void update(double fraction);
    const std::shared_ptr<Bar>& bar() const { return m_bar; }
    const pimora::GuiTextQuickPtr& title() const { return m_title; }

private:
    pimora::GuiTextQuickPtr m_title;
    std::shared_ptr<Bar> m_bar;
};

}  // namespace lexiquill
