#pragma once
// The style of a search box: the bar's fill, the icon picture, and the font, size and colour of
// the word "Search" and of the typed text.
#include <cstdint>

#include "platform/core/String.hpp"

namespace lexiquill {

class SearchConf {
public:
    uint32_t color = 0;
    platform::String assetName;
    platform::String font;
    uint32_t fontSize = 0;
    uint32_t fontColor = 0;
};

}  // namespace lexiquill
