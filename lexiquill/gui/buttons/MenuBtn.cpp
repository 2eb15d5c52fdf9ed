/*
 * Keeps the picture and the touch area in two separate sprites, so that open() and close() can
 * turn the first without moving the second. Both calls go through turnTo() and act only when
 * _opened changes.
 */
#include "lexiquill/gui/buttons/MenuBtn.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuBtn, u"lexiquill.gui.buttons::MenuBtn", &LexiquillBtn::staticClassInfo())

MenuBtn::MenuBtn(platform::MakeKey makeKey) : LexiquillBtn(makeKey, ID) {
    auto picture = AppPictures::picture(u"menuToOpenBtn");
    _wdt = picture->width();
    _hgt = picture->height();
    _toOpen = platform::make<platform::Sprite>();
    // Half the size back puts the picture's centre on the origin of _toOpen, about which it turns:
    // a 96 x 96 picture sits at (-48, -48).
    picture->setX(-_wdt / 2);
    picture->setY(-_hgt / 2);
    _toOpen->addChild(picture);
    _hitArea = platform::make<platform::Sprite>();
    _hitArea->addChild(hitMargin(-_wdt / 2, -_hgt / 2, _wdt, _hgt, 40));
    addChild(_toOpen);
    addChild(_hitArea);
}

double MenuBtn::width() const { return _hgt; }
double MenuBtn::height() const { return _wdt; }

double MenuBtn::iconRotation() const { return _toOpen->rotation(); }

void MenuBtn::onClick(platform::MouseEvent& e) {
    auto& screens = pimora::ScreenManager::Instance();
    if (screens.currentScreenID() == u"MainMenuScreen") return;
    LexiquillBtn::onClick(e);
    screens.gotoScreen(u"MainMenuScreen");
}

void MenuBtn::open() {
    // _opened starts as true with the icon at 0 degrees, so an open() before the first close()
    // starts no tween.
    if (_opened) return;
    _opened = true;
    turnTo(0);
}

void MenuBtn::close() {
    if (!_opened) return;
    _opened = false;
    turnTo(-90);
}

void MenuBtn::turnTo(double degrees) {
    pimora::TweenFactory::removeTweensOf(_toOpen, true);
    pimora::TweenFactory::tweenTo(_toOpen, TURN_SECONDS, platform::Value::object({{u"rotation", platform::Value(degrees)}}));
}

}  // namespace lexiquill
