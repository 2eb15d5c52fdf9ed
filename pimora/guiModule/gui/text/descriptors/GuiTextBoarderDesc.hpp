#pragma once
#include <cstdint>

#include "platform/core/ClassInfo.hpp"

namespace pimora {

// The background colours of an input field (24-bit RGB). Note the constructor takes the
// regular colour first.
class GuiTextBoarderDesc {
public:
    static const platform::ClassInfo& staticClassInfo();

    explicit GuiTextBoarderDesc(uint32_t regularBorderColor = 0xFFFFFF, uint32_t focusBorderColor = 0xFFFFFF,
                                uint32_t outlineColor = 0x000000)
        : focusBorderColor(focusBorderColor), regularBorderColor(regularBorderColor), outlineColor(outlineColor) {}

    uint32_t focusBorderColor;    // background fill while focused
    uint32_t regularBorderColor;  // background fill otherwise
    uint32_t outlineColor;        // outline while focused
};

}  // namespace pimora
