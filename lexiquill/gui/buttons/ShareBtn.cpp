/*
 * Adds an invisible picture that only lends its size to the layout, while the empty click
 * overrides silence the inherited listener.
 */
#include "lexiquill/gui/buttons/ShareBtn.hpp"

#include "lexiquill/assets/AppPictures.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ShareBtn, u"lexiquill.gui.buttons::ShareBtn", &LexiquillBtn::staticClassInfo())

ShareBtn::ShareBtn(platform::MakeKey makeKey) : LexiquillBtn(makeKey, u"ShareBtn") {
    m_picture = AppPictures::picture(u"shareBtn");
    m_picture->setVisible(false);
    addChild(m_picture);
}

}  // namespace lexiquill
