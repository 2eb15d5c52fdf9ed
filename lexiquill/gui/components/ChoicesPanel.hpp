#pragma once
// The choices panel of the Writer card in correction mode (element id "correctionArea"): from the
// top, a grey line, the title naming the correction's type, a line, the list of its suggestions,
// a line, and in the band of BOTTOM_GAP_OF_CORRECTION_PANEL at the bottom the Prev and Next
// buttons that walk the marks of the text. Its height is always the one it was built with.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"

namespace lexiquill {

class ChoicesPanelTitle;
class ChoicesScroller;
class CorrectionDesc;
class MoveToBtn;
class PanelLine;

class ChoicesPanel : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    ChoicesPanel(platform::MakeKey makeKey, const platform::String& id, double w, double h, double inset);

    // Shows the correction: its type's title and colours and its suggestions; returns the type's
    // StatusParams.
    StatusParams update(const std::optional<platform::String>& type, const std::shared_ptr<CorrectionDesc>& correction);

    double height() const override { return m_h; }
    double listHeight() const { return m_listHeight; }

    const std::shared_ptr<ChoicesPanelTitle>& title() const { return m_title; }
    const std::shared_ptr<ChoicesScroller>& mainArea() const { return m_mainArea; }
    const std::shared_ptr<PanelLine>& titleLine() const { return m_titleLine; }
    const std::shared_ptr<PanelLine>& choicesLineUp() const { return m_choicesLineUp; }
    const std::shared_ptr<PanelLine>& choicesLineDown() const { return m_choicesLineDown; }
    const std::shared_ptr<MoveToBtn>& nextBtn() const { return m_nextBtn; }
    const std::shared_ptr<MoveToBtn>& prevBtn() const { return m_prevBtn; }

private:
    double m_w;
    double m_h;
    double m_listHeight;
    std::shared_ptr<ChoicesPanelTitle> m_title;
    std::shared_ptr<ChoicesScroller> m_mainArea;
    std::shared_ptr<PanelLine> m_titleLine;
    std::shared_ptr<PanelLine> m_choicesLineUp;
    std::shared_ptr<PanelLine> m_choicesLineDown;
    std::shared_ptr<MoveToBtn> m_nextBtn;
    std::shared_ptr<MoveToBtn> m_prevBtn;
};

}  // namespace lexiquill
