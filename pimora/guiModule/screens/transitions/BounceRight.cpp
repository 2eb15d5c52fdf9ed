/*
 * Brings the target in from beyond the left edge with a bounce at the end, and moves it out past
 * the right edge. Width is read per call, so each motion spans the stage as it is when started.
 */
#include "pimora/guiModule/screens/transitions/BounceRight.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& BounceRight::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::BounceRight");
    return info;
}

void BounceRight::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // At a width of 1000, x goes from -1000 to 0, the rest position.
    TransitionMotion::in(target, u"x", -W, 0, &Bounce::easeOut, seconds, std::move(onComplete));
}

void BounceRight::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // Only the arrival bounces; the ease here is whatever TRANSITION_EASE holds now.
    TransitionMotion::out(target, u"x", 0, W, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
