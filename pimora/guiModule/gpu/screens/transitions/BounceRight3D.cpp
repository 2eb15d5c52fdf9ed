/*
 * Moves a target along x by one stage width, in from beyond the left edge and out past the right
 * one, through TransitionMotion.
 */
#include "pimora/guiModule/gpu/screens/transitions/BounceRight3D.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& BounceRight3D::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.screens.transitions::BounceRight3D");
    return info;
}

void BounceRight3D::In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    // Starting at -W puts a target as wide as the stage just outside it; 0 is the resting place.
    const double W = TransitionMotion::stageWidth();
    TransitionMotion::in(target, u"x", -W, 0, &Bounce::easeOut, seconds, std::move(onComplete));
}

void BounceRight3D::Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // With a stage width of 600, x runs from 0 to 600.
    TransitionMotion::out(target, u"x", 0, W, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
