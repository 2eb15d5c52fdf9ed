#pragma once
// Draws the picture of a tooltip text: a label on an opaque rectangle 1.1 times its size,
// flattened into a bitmap. Keeps nothing.
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace pimora {

class TooltipFactory final {
public:
    static const platform::ClassInfo& staticClassInfo();
    TooltipFactory() = delete;

    // The empty font means the label's default (GuiModuleSettings::TEXT_FONT).
    static inline platform::String TEXT_FONT;
    // Design units.
    static inline uint32_t TEXT_SIZE = 18;
    static inline uint32_t TEXT_COLOR = 0xEEEEEE;
    static inline uint32_t TOOLTIP_BG_COLOR = 0x000000;

    // Uses up one automatic element ID (the label's).
    static platform::BitmapPtr drawTooltip(const platform::String& txt);

    // Tests only: the settings back to their defaults.
    static void resetForTests();
};

}  // namespace pimora
