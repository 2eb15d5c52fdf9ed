#pragma once
// The style of a component with a picture and a text.
#include <cstdint>

#include "platform/core/String.hpp"

namespace lexiquill {

class GeneralComponentConf {
public:
    uint32_t color = 0;
    platform::String assetName;
    platform::String font;
    uint32_t fontSize = 0;
    uint32_t fontColor = 0;
};

}  // namespace lexiquill
