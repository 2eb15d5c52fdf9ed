/*
 * Numbers are parsed first and wrapped to 32 bits afterwards, so "-1" reads as 4294967295 unsigned
 * and as -1 signed.
 */
#include "pimora/pimoraTutorialModule/parser/TutorialValueForms.hpp"

#include <array>

#include "platform/core/Number.hpp"

namespace pimora {

uint32_t TutorialValueForms::toUnsigned(platform::StringView text) {
    return platform::Number::toUint32(platform::Number::fromString(text));
}

int32_t TutorialValueForms::toInteger(platform::StringView text) {
    return platform::Number::toInt32(platform::Number::fromString(text));
}

std::vector<platform::String> TutorialValueForms::toList(platform::StringView text) {
    return platform::split(text, u",");
}

uint32_t TutorialValueForms::toLocation(platform::StringView text) {
    // A word's place in this list is the value returned, so reordering the entries changes the
    // result: "BOTTOM_MID" stands at index 4 and gives 4.
    static constexpr std::array<const char16_t*, 7> words = {u"TOP_LEFT",    u"TOP_MID",     u"TOP_RIGHT", u"BOTTOM_LEFT",
                                                             u"BOTTOM_MID", u"BOTTOM_RIGHT", u"MIDDLE"};
    for (uint32_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return i;
    return 6;
}

}  // namespace pimora
