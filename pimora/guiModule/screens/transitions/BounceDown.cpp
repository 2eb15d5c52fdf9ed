/*
 * Drops the target in from above the stage with a bounce on landing, and sends it out through the
 * bottom edge. Both ways read the stage height at the call and leave the motion itself to
 * TransitionMotion.
 */
#include "pimora/guiModule/screens/transitions/BounceDown.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& BounceDown::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::BounceDown");
    return info;
}

void BounceDown::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // With a stage height of 800, y runs from -800 to 0.
    TransitionMotion::in(target, u"y", -H, 0, &Bounce::easeOut, seconds, std::move(onComplete));
}

void BounceDown::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // Leaving takes the shared ease, not the bounce.
    TransitionMotion::out(target, u"y", 0, H, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
