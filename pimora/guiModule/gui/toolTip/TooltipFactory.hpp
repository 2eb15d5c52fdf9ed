#pragma once
// Draws the picture of a tooltip text: a label on an opaque rectangle 1.1 times its size,
// flattened into a bitmap. Keeps nothing.
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class TooltipFactory final {
public:
    static const platform::ClassInfo& staticClassInfo();
    TooltipFactory() = delete;

    // The empty font means the label's default (GuiModuleSettings::TEXT_FONT).
    // Fixed storage of the process state, reset in place.
    struct Fields {
        platform::String TEXT_FONT;
        uint32_t TEXT_SIZE = 18;
        uint32_t TEXT_COLOR = 0xEEEEEE;
        uint32_t TOOLTIP_BG_COLOR = 0x000000;
    };
    static inline platform::ProcessFields<Fields> s_fields;

    static inline platform::String& TEXT_FONT = s_fields->TEXT_FONT;
    static inline uint32_t& TEXT_SIZE = s_fields->TEXT_SIZE;
    static inline uint32_t& TEXT_COLOR = s_fields->TEXT_COLOR;
    static inline uint32_t& TOOLTIP_BG_COLOR = s_fields->TOOLTIP_BG_COLOR;
    // Design units.

    // Uses up one automatic element ID (the label's).
    static platform::BitmapPtr drawTooltip(const platform::String& txt);
};

}  // namespace pimora
