/*
 * Puts one picture on the button; a tap runs the inherited onClick, as nothing is overridden here.
 */
#include "lexiquill/gui/buttons/SettingsBtn.hpp"

#include "lexiquill/assets/AppPictures.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SettingsBtn, u"lexiquill.gui.buttons::SettingsBtn", &LexiquillBtn::staticClassInfo())

SettingsBtn::SettingsBtn(platform::MakeKey makeKey) : LexiquillBtn(makeKey, ID) {
    addChild(AppPictures::picture(u"settingsBtn"));
}

}  // namespace lexiquill
