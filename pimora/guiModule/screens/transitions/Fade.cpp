/*
 * Changes the target's alpha between 0 and 1 through TransitionMotion. It does not ask for the
 * stage size, so it also works before the stage reference is set.
 */
#include "pimora/guiModule/screens/transitions/Fade.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& Fade::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::Fade");
    return info;
}

void Fade::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    // Alpha is 0 before the target becomes visible, so it does not flash up at full strength.
    TransitionMotion::in(target, u"alpha", 0, 1, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

void Fade::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    // The target ends at alpha 0 but is not hidden.
    TransitionMotion::out(target, u"alpha", 1, 0, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
