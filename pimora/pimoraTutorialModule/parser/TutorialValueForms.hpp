#pragma once
// How the tutorial module reads attribute texts, for the settings section and the tutorial
// file alike: numbers by the script runtime's text-to-number rule wrapped to 32 bits (text
// that is no number gives 0), lists split at every comma without trimming, and the window
// location words.
#include <cstdint>
#include <vector>

#include "platform/core/String.hpp"

namespace pimora {

class TutorialValueForms {
public:
    TutorialValueForms() = delete;
    static uint32_t toUnsigned(platform::StringView text);
    static int32_t toInteger(platform::StringView text);
    // "" gives one empty entry.
    static std::vector<platform::String> toList(platform::StringView text);
    // "TOP_LEFT" 0 ... "MIDDLE" 6, the exact upper-case words; anything else 6.
    static uint32_t toLocation(platform::StringView text);
};

}  // namespace pimora
