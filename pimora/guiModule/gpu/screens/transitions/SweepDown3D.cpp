/*
 * Moves a target along y by one stage height, in from above and out below, using the shared
 * transition ease for both through TransitionMotion.
 */
#include "pimora/guiModule/gpu/screens/transitions/SweepDown3D.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& SweepDown3D::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.screens.transitions::SweepDown3D");
    return info;
}

void SweepDown3D::In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // The ease is read from ScreensSettings when the call is made.
    TransitionMotion::in(target, u"y", -H, 0, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

void SweepDown3D::Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // With a stage height of 800, y runs from 0 to 800.
    TransitionMotion::out(target, u"y", 0, H, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
