#include "lexiquill/gui/buttons/SettingsBtn.hpp"

#include "lexiquill/settings/AtlasIDs.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SettingsBtn, u"lexiquill.gui.buttons::SettingsBtn", &LexiquillBtn::staticClassInfo())

SettingsBtn::SettingsBtn() : LexiquillBtn(ID) { addChild(pimora::AssetsManager::getImg(u"settingsBtn", AtlasIDs::Main)); }

}  // namespace lexiquill
