/*
 * Composes a label and an icon in a temporary sprite, then flattens them into the one bitmap that
 * becomes the child. Without a given style the shared one from Globals is copied, so later changes
 * to it do not reach a link already made.
 */
#include "lexiquill/gui/components/menuGeneral/MenuGeneralComponent.hpp"

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/BitmapTools.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuGeneralComponent, u"lexiquill.gui.components.menuGeneral::MenuGeneralComponent",
                           &LexiquillComponent::staticClassInfo())

MenuGeneralComponent::MenuGeneralComponent(platform::MakeKey makeKey, const platform::String& id,
                                           const platform::String& text, const std::optional<MenuGeneralConf>& conf)
    : LexiquillComponent(makeKey, id), m_conf(conf ? *conf : Globals::menuGeneralConf), m_text(text) {
    auto parts = platform::make<platform::Sprite>();
    auto label = platform::make<pimora::GuiTextQuick>(text, m_conf.textSize, m_conf.textColor, m_conf.textFont);
    auto icon = AppPictures::picture(m_conf.iconAsset);
    parts->addChild(label);
    parts->addChild(icon);
    // Both positions must be set before the bitmap is drawn. A label at 0,0 of 200 by 40 with an
    // icon 20 high and s(30) = 30 puts the icon at 230,10.
    icon->setX(label->x() + label->width() + pimora::ScalingFactors::getScaleNum(30));
    icon->setY(label->y() + (label->height() - icon->height()) / 2);
    m_layer = pimora::BitmapTools::createBitmap(*parts, 1, 1);
    addChild(m_layer);
}

}  // namespace lexiquill
