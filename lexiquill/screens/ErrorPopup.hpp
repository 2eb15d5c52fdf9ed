#pragma once
// "ErrorPopup": the app's one error popup (Globals::errorPopup). It starts with the errorActive
// text at size 40 and is initialised at start-up so that updateText works before its first show.
#include "lexiquill/screens/TextPopup.hpp"

namespace lexiquill {

class ErrorPopup : public TextPopup {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"ErrorPopup";
    explicit ErrorPopup(platform::MakeKey makeKey);

    // The same as updateText.
    void updateError(const platform::String& text) { updateText(text); }
};

}  // namespace lexiquill
