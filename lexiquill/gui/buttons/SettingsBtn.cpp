#include "lexiquill/gui/buttons/SettingsBtn.hpp"

#include "lexiquill/assets/AppPictures.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SettingsBtn, u"lexiquill.gui.buttons::SettingsBtn", &LexiquillBtn::staticClassInfo())

SettingsBtn::SettingsBtn() : LexiquillBtn(ID) { addChild(AppPictures::picture(u"settingsBtn")); }

}  // namespace lexiquill
