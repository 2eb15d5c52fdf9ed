#pragma once
// A ready-drawn scroll bar: a rounded track, a gradient thumb with grip lines and two arrow
// buttons, coloured from a GuiScrollBarConfig whose values are copied at construction. The
// thumb is drawn opaque: BarAlpha is copied with the rest but not applied, and the track's
// inner alpha only decides whether it gets its gradient.
#include <cstdint>
#include <memory>

#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarConfig.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"

namespace pimora {

class GuiScrollBar : public GuiScrollBarLogic {
public:
    PLATFORM_CLASS_INFO

    // The seven values of a configuration, as read when the bar was made.
    struct Colors {
        uint32_t bar, outline, outlineInner, shadow;
        double barAlpha, outlineInnerAlpha, shadowAlpha;
    };
    enum class Direction { Left, Up, Right, Down };

    // barHeight is the thickness. No configuration: a new default one (the GUI settings).
    GuiScrollBar(platform::MakeKey makeKey, double barLength, double barHeight, bool isHorizontal = true,
                 std::shared_ptr<const GuiScrollBarConfig> scrollBarConfig = nullptr, const platform::String& id = {},
                 uint32_t steps = 5);
    void postConstruct() override;

    const Colors& colors() const { return m_colors; }

    static Colors colorsOf(const std::shared_ptr<const GuiScrollBarConfig>& config);
    // The drawings, for a thickness h.
    static platform::DisplayObjectPtr drawTrack(const Colors& c, double h, bool horizontal, double length);
    static platform::DisplayObjectPtr drawThumb(const Colors& c, double h, bool horizontal, double length);
    static platform::DisplayObjectPtr drawArrow(const Colors& c, double h, Direction direction);

private:
    Colors m_colors;
};

}  // namespace pimora
