#pragma once
// The settings button (element id "SettingsBtn"): the picture "settingsBtn"; a tap is only
// reported. The app creates it at start-up (Globals::settingsBtn) and places it on no screen.
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"

namespace lexiquill {

class SettingsBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"SettingsBtn";
    explicit SettingsBtn(platform::MakeKey makeKey);
};

}  // namespace lexiquill
