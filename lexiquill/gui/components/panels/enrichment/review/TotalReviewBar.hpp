#pragma once
// The total score in the Writing Review title line: a bar with its verdict ("Poor", "Avarage",
// "Good") centred under it in the verdict's colour. Nothing is drawn before the first resize;
// a resize to a new width rebuilds it and shows the default fraction again.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/LexiquillEnrichmentExtraComponent.hpp"
#include "lexiquill/gui/components/panels/enrichment/review/Bar.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class TotalReviewBar : public LexiquillEnrichmentExtraComponent {
public:
    PLATFORM_CLASS_INFO

    TotalReviewBar(platform::MakeKey makeKey, uint32_t defColor, double defPrecent, const platform::String& id);

    void resize(double width) override;
    // The value is the fraction (a number, or a text read as one).
    void update(const platform::Value& value) override;

    uint32_t defColor;
    double defPrecent;
    std::optional<double> totalWdt;
    const std::shared_ptr<Bar>& bar() const { return m_bar; }
    const pimora::GuiTextQuickPtr& barStatus() const { return m_barStatus; }

private:
    std::shared_ptr<Bar> m_bar;
    pimora::GuiTextQuickPtr m_barStatus;
};

}  // namespace lexiquill
