#pragma once
// "ErrorPopup": the app's one error popup (Globals::errorPopup). It starts with the errorActive
// text at size 40 and is initialised at start-up so that updateText works before its first show.
#include "lexiquill/interfaces/ErrorPopupView.hpp"
#include "lexiquill/screens/TextPopup.hpp"

namespace lexiquill {

class ErrorPopup : public TextPopup, public ErrorPopupView {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = ErrorPopupView::ID;
    explicit ErrorPopup(platform::MakeKey makeKey);

    void updateText(const platform::String& text) override { TextPopup::updateText(text); }
    void setEnableClick(bool enable) override { enableClick = enable; }
    // The same as updateText.
    void updateError(const platform::String& text) { updateText(text); }
};

}  // namespace lexiquill
