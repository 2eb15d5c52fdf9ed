/*
 * Moves a target along x by one stage width, in from the left and out to the right, using the
 * shared transition ease for both through TransitionMotion.
 */
#include "pimora/guiModule/gpu/screens/transitions/SweepRight3D.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& SweepRight3D::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.screens.transitions::SweepRight3D");
    return info;
}

void SweepRight3D::In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // The ease is read from ScreensSettings when the call is made.
    TransitionMotion::in(target, u"x", -W, 0, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

void SweepRight3D::Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // With a stage width of 600, x runs from 0 to 600.
    TransitionMotion::out(target, u"x", 0, W, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
