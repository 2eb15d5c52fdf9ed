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
    std::vector<platform::String> entries;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(u',', from);
        entries.emplace_back(text.substr(from, comma == platform::StringView::npos ? platform::StringView::npos : comma - from));
        if (comma == platform::StringView::npos) return entries;
        from = comma + 1;
    }
}

uint32_t TutorialValueForms::toLocation(platform::StringView text) {
    static constexpr std::array<const char16_t*, 7> words = {u"TOP_LEFT",    u"TOP_MID",     u"TOP_RIGHT", u"BOTTOM_LEFT",
                                                             u"BOTTOM_MID", u"BOTTOM_RIGHT", u"MIDDLE"};
    for (uint32_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return i;
    return 6;
}

}  // namespace pimora
