#pragma once
// The title band of the choices panel: w by the band height, one label (35, regularColor) at
// x = 0, centred vertically. update writes "Choose <Type> Correction", or for "style"
// "<Type> Suggestion, click Enrichment for more", with the type word in the type's colour.
#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

namespace lexiquill {

class ChoicesPanelTitle : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    ChoicesPanelTitle(platform::MakeKey makeKey, double w, double bandHeight, double inset);

    void update(const StatusParams& params);
    const pimora::GuiTextQuickPtr& label() const { return m_label; }
    double height() const override { return m_bandHeight; }

private:
    double m_bandHeight;
    pimora::GuiTextQuickPtr m_label;
};

}  // namespace lexiquill
