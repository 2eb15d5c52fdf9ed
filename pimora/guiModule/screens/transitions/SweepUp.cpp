/*
 * Slides the target along y, using the current stage height as the distance and the shared ease
 * for both directions.
 */
#include "pimora/guiModule/screens/transitions/SweepUp.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& SweepUp::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::SweepUp");
    return info;
}

void SweepUp::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // Since y grows downwards, a height of 800 puts the start at 800, below the stage, and the end
    // at 0.
    TransitionMotion::in(target, u"y", H, 0, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

void SweepUp::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double H = TransitionMotion::stageHeight();
    // The sign turns for leaving: y runs from 0 to -800 at that height.
    TransitionMotion::out(target, u"y", 0, -H, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
