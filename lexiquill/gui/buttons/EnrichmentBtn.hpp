#pragma once
// The Enrichment button (element id "EnrichmentBtn"): the picture "checkBtn" tinted by the
// correction type, with a white "Enrichment" label (40) centred on it. It starts disabled; a tap
// while enabled reports the click and runs the action, while disabled it does nothing. disable
// greys the picture (regularColor at 30 % opacity); enable keeps the colour (update recolours).
#include <functional>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "lexiquill/gui/components/panels/StatusParams.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class EnrichmentBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    explicit EnrichmentBtn(platform::MakeKey makeKey, std::function<void()> action = nullptr);

    void update(const StatusParams& params);
    void enable();
    void disable();
    bool enabled() const { return m_enabled; }
    const platform::BitmapPtr& picture() const { return m_picture; }

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    void tint(uint32_t color, double alpha);

    std::function<void()> m_action;
    platform::BitmapPtr m_picture;
    pimora::GuiTextQuickPtr m_label;
    bool m_enabled = false;
};

}  // namespace lexiquill
