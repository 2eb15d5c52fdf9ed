#pragma once
// How GuiScroller places its items across: right, left or centred; the other values put every
// item at x = 0 (there is no 3).
#include <cstdint>

namespace pimora {

class GuiScrollerAlignmentMethods {
public:
    GuiScrollerAlignmentMethods() = delete;
    static constexpr uint32_t ALIGN_TO_RIGHT = 0;
    static constexpr uint32_t ALIGN_TO_LEFT = 1;
    static constexpr uint32_t ALIGN_TO_X_CENTER = 2;
    static constexpr uint32_t ALIGN_TO_Y_CENTER = 4;
    static constexpr uint32_t ALIGN_TO_TOP = 5;
    static constexpr uint32_t ALIGN_TO_BOTTOM = 6;
};

}  // namespace pimora
