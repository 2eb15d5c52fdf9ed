/*
 * Turns real clicks and replayed ones into act() calls, and notes in needToClick a tap that came
 * while enable was false.
 */
#include "lexiquill/gui/buttons/HeldTapBtn.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(HeldTapBtn, u"lexiquill.gui.buttons::HeldTapBtn", &LexiquillBtn::staticClassInfo())

HeldTapBtn::HeldTapBtn(platform::MakeKey makeKey, const platform::String& id) : LexiquillBtn(makeKey, id) {}

void HeldTapBtn::run() {
    // Cleared before act(), so a tap held during act() is not lost.
    needToClick = false;
    act();
}

void HeldTapBtn::onClick(platform::MouseEvent& e) {
    if (!enable) {
        needToClick = true;
        return;
    }
    LexiquillBtn::onClick(e);
    run();
}

void HeldTapBtn::simulateClick() {
    doClick();
    run();
}

}  // namespace lexiquill
