#pragma once
// The title and colours of one correction type, a plain value record (Globals::getStatusParams
// makes a fresh one per call).
#include <cstdint>

#include "platform/core/String.hpp"

namespace lexiquill {

class StatusParams {
public:
    StatusParams() = default;

    platform::String titleText;
    // The type's title and the colour of its marks in the text.
    uint32_t titleColor = 0;
    // The suggestion rows' text.
    uint32_t corrScrollColor = 0;
    // The suggestion list's scroll thumb and the panel lines.
    uint32_t corrScrollBarColor = 0;
    // The Enrichment button's tint.
    uint32_t btnColor = 0;
};

}  // namespace lexiquill
