#include "lexiquill/gui/buttons/ShareBtn.hpp"

#include "lexiquill/settings/AtlasIDs.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ShareBtn, u"lexiquill.gui.buttons::ShareBtn", &LexiquillBtn::staticClassInfo())

ShareBtn::ShareBtn() : LexiquillBtn(u"ShareBtn") {
    m_picture = pimora::AssetsManager::getImg(u"shareBtn", AtlasIDs::Main);
    m_picture->setVisible(false);
    addChild(m_picture);
}

}  // namespace lexiquill
