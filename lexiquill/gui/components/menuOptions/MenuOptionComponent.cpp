/*
 * Draws both pictures of an option up front and switches between them by changing the bitmap data
 * of one child. A tap goes through click, which first sends the group an event with this option's
 * id and then runs the virtual doClick. An option that opens a screen can call reportAndGoLater
 * from its doClick, which leaves time for the on picture to appear.
 */
#include "lexiquill/gui/components/menuOptions/MenuOptionComponent.hpp"

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionEvent.hpp"
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuOptionComponent, u"lexiquill.gui.components.menuOptions::MenuOptionComponent",
                           &LexiquillComponent::staticClassInfo())

MenuOptionComponent::MenuOptionComponent(platform::MakeKey makeKey, MenuOptionsComponent* component,
                                         const platform::String& id, const platform::String& text,
                                         const std::optional<MenuOptionConf>& conf)
    : LexiquillComponent(makeKey, id),
      m_text(text),
      m_conf(conf ? *conf : Globals::menuOptionConf),
      m_component(component) {
    using pimora::ScalingFactors;
    m_wdt = pimora::GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP - Globals::RIGHT_GAP;
    m_hgt = ScalingFactors::getScaleNum(100);
    m_rad = ScalingFactors::getScaleNum(60);
    const double W = m_wdt, h = m_hgt, R = m_rad;
    auto arrow = AppPictures::picture(m_conf.assetName);
    const double A = arrow->width();
    // The mark scales with the bar: for a height of 100 the outer radius is about 14.3 and the
    // inner one about 8.6.
    const double r = h / 7;

    // On: one even-odd fill of the bar and two circles, so a ring around a dot stays open.
    auto onParts = platform::make<platform::Sprite>();
    auto& g = onParts->graphics();
    g.beginFill(m_conf.color);
    g.drawRoundRect(0, 0, W, h, R, R);
    // The centre lies half a radius left of the middle of the off picture's arrow. With W = 900, A
    // = 40, a right gap of 30 and r = 14, that is 843 against 850.
    const double cx = W - 0.5 * A - Globals::MENU_INSIDE_RIGHT_GAP - 0.5 * r;
    g.drawCircle(cx, 0.5 * h, r);
    // In the even-odd count the bar is one layer and filled, the ring two and open, the dot three
    // and filled again.
    g.drawCircle(cx, 0.5 * h, 0.6 * r);
    g.endFill();
    auto onLabel = platform::make<pimora::GuiTextQuick>(text, m_conf.fontSize, m_conf.fontColor, m_conf.font);
    onLabel->setX(Globals::MENU_INSIDE_LEFT_GAP);
    onLabel->setY((h - onLabel->height()) / 2);
    onParts->addChild(onLabel);
    m_onLayer = pimora::BitmapTools::createBitmapData(*onParts, 1, 1);

    // Off: a transparent bar, the label in the off colour and the arrow.
    auto offParts = platform::make<platform::Sprite>();
    // The fill has alpha 0 but still spans the bar, so the off picture covers the same area as the
    // on picture.
    offParts->graphics().beginFill(0, 0);
    offParts->graphics().drawRoundRect(0, 0, W, h, 2 * R, 2 * R);
    offParts->graphics().endFill();
    auto offLabel = platform::make<pimora::GuiTextQuick>(text, m_conf.fontSize, m_conf.fontOffColor, m_conf.font);
    offLabel->setX(Globals::MENU_INSIDE_LEFT_GAP);
    offLabel->setY((h - offLabel->height()) / 2);
    offParts->addChild(offLabel);
    arrow->setX(W - A - Globals::MENU_INSIDE_RIGHT_GAP);
    arrow->setY((h - arrow->height()) / 2);
    offParts->addChild(arrow);
    m_offLayer = pimora::BitmapTools::createBitmapData(*offParts, 1, 1);

    m_layer = platform::make<platform::Bitmap>();
    addChild(m_layer);
    // The option starts in its on state; m_layer and both pictures must exist by now.
    on();
}

void MenuOptionComponent::postConstruct() {
    LexiquillComponent::postConstruct();
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &MenuOptionComponent::onTap));
}

void MenuOptionComponent::on() {
    m_layer->setBitmapData(m_onLayer);
    m_isOn = true;
}

void MenuOptionComponent::off() {
    m_layer->setBitmapData(m_offLayer);
    m_isOn = false;
}

// The local reference keeps the option alive if a handler releases it during the event. The group
// is told first, so the pictures have changed before the action runs. A null group skips that
// step; otherwise the plain pointer must still be valid, as the option does not own it.
void MenuOptionComponent::click() {
    auto keep = sharedAs<MenuOptionComponent>();
    if (m_component) {
        m_component->dispatchEvent(std::make_shared<MenuOptionEvent>(id(), MenuOptionEvent::MENU_OPTION_CLICK));
    }
    doClick();
}

void MenuOptionComponent::reportAndGoLater(const platform::String& screenID) {
    // The base is named explicitly: a plain doClick() would call the override that led here and
    // recurse.
    LexiquillComponent::doClick();
    pimora::TimerUtils::setTimeOut(
        [screenID] {
            // The callback holds a copy of the screen id and not the option, so it works even if
            // the option is gone. The current screen is checked when the timer fires: after two
            // quick taps the second timer finds the screen already open and does nothing.
            auto& screens = pimora::ScreenManager::Instance();
            if (screens.currentScreenID() != screenID) screens.gotoScreen(screenID);
        },
        300);
}

void MenuOptionComponent::onTap(platform::MouseEvent&) { click(); }

}  // namespace lexiquill
