#pragma once
// The style of the main menu's text links.
#include <cstdint>

#include "platform/core/String.hpp"

namespace lexiquill {

class MenuGeneralConf {
public:
    uint32_t textColor = 0;
    platform::String textFont;
    uint32_t textSize = 0;
    // The atlas picture drawn right of the text.
    platform::String iconAsset;
};

}  // namespace lexiquill
