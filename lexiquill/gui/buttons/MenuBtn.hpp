#pragma once
// The one menu button (Globals::menuBtn(), element id "MenuBtn"), re-parented into each screen that
// shows it. A tap goes to the main menu, except on the main menu itself, where it does nothing and
// reports nothing. Its icon ("menuToOpenBtn", centred on the origin) turns to -90 degrees while
// the main menu is shown (close) and back to 0 on other screens (open), in 0.5 s, linear; a turn
// that the opposite call interrupts first jumps to its own end. A transparent rectangle s(40)
// beyond the picture widens the touch area and does not turn.
//
// width() gives the picture's height and height() its width, whatever the turn; the layouts of
// the screens read them (the picture is square).
#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class MenuBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"MenuBtn";
    static constexpr double TURN_SECONDS = 0.5;

    explicit MenuBtn(platform::MakeKey makeKey);

    void open();
    void close();
    bool opened() const { return _opened; }
    // The icon's turn in degrees.
    double iconRotation() const;

    double width() const override;
    double height() const override;

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    void turnTo(double degrees);

    platform::SpritePtr _toOpen;
    platform::SpritePtr _hitArea;
    double _wdt = 0;
    double _hgt = 0;
    bool _opened = true;
};

}  // namespace lexiquill
