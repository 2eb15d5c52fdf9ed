#pragma once
// What a language button needs of the language popup: where to send the next choice.
#include <functional>

#include "platform/core/String.hpp"

namespace lexiquill {

class LanguageListView {
public:
    static constexpr const char16_t* ID = u"LangPopup";
    using Callback = std::function<void(const platform::String&)>;

    virtual ~LanguageListView() = default;
    // The callback for this and later choices.
    virtual void submitFunction(Callback callback) = 0;
};

}  // namespace lexiquill
