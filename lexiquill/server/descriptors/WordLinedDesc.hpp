#pragma once
// One open correction mark in the Writer card's text.
#include <cstdint>

#include "platform/core/String.hpp"

namespace lexiquill {

class WordLinedDesc {
public:
    // The marked stretch in the text of the check, UTF-16 code units, end exclusive.
    int32_t originalPosFrom = 0;
    int32_t originalPosTo = 0;
    platform::String eventID;
    // The stretch as cut from the text (plain).
    platform::String originalWord;
    // The mark in its plain and its highlighted form.
    platform::String wordWrap;
    platform::String wordWrapSign;
};

}  // namespace lexiquill
