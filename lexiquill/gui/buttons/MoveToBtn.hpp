#pragma once
// An arrow button with a label: "Next" (right-pointing) and "Prev" of the choices panel, "Next"
// and "Corrections" of the Enrichment screen. The arrow is "backIcon" turned 90 degrees
// clockwise, mirrored for a right-pointing button; the label (40, 0x1D85C2) stands before a
// right-pointing arrow and after a left-pointing one, s(15) apart, centred on the arrow. A tap
// reports the click, then runs the action. height() is the label's alone.
#include <functional>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class MoveToBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    static constexpr uint32_t LABEL_COLOR = 0x1D85C2;

    explicit MoveToBtn(platform::MakeKey makeKey, const platform::String& id = {}, bool right = true,
                       std::function<void()> action = nullptr, const platform::String& label = u"Next");

    void build(bool right);
    double height() const override;
    bool pointsRight() const { return m_right; }
    const pimora::GuiTextQuickPtr& label() const { return m_label; }
    const platform::SpritePtr& arrow() const { return m_arrow; }
    void destroy() override;

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    std::function<void()> m_action;
    pimora::GuiTextQuickPtr m_label;
    platform::SpritePtr m_arrow;
    bool m_right = true;
};

}  // namespace lexiquill
