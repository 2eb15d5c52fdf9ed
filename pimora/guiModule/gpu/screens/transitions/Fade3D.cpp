/*
 * Tweens a target's alpha between 0 and 1 through TransitionMotion, with the same ease both ways.
 */
#include "pimora/guiModule/gpu/screens/transitions/Fade3D.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/animationUtils/ease/Cubic.hpp"

namespace pimora {

const platform::ClassInfo& Fade3D::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.screens.transitions::Fade3D");
    return info;
}

void Fade3D::In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    // No stage size is needed, since alpha does not depend on it.
    TransitionMotion::in(target, u"alpha", 0, 1, &Cubic::easeInOut, seconds, std::move(onComplete));
}

void Fade3D::Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    // Starts from 1, so a target that was half transparent does not fade from its own alpha.
    TransitionMotion::out(target, u"alpha", 1, 0, &Cubic::easeInOut, seconds, std::move(onComplete));
}

}  // namespace pimora
