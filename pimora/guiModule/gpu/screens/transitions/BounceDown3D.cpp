/*
 * Moves a target along y by one stage height, entering from above and leaving below, with each
 * call handing its start, end and ease to TransitionMotion.
 */
#include "pimora/guiModule/gpu/screens/transitions/BounceDown3D.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"

namespace pimora {

const platform::ClassInfo& BounceDown3D::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gpu.screens.transitions::BounceDown3D");
    return info;
}

void BounceDown3D::In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    // The height is asked for on each call and not kept, so this object holds no state.
    const double H = TransitionMotion::stageHeight();
    TransitionMotion::in(target, u"y", -H, 0, &Bounce::easeOut, seconds, std::move(onComplete));
}

void BounceDown3D::Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // With a stage height of 800, y runs from 0 to 800.
    TransitionMotion::out(target, u"y", 0, H, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
