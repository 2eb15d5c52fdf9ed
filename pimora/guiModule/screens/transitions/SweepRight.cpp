/*
 * Moves the target in from beyond the left edge and out past the right edge, so both motions run
 * rightwards. Each takes the stage width at its start and uses the shared transition ease.
 */
#include "pimora/guiModule/screens/transitions/SweepRight.hpp"

#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

const platform::ClassInfo& SweepRight::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::SweepRight");
    return info;
}

void SweepRight::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // For a width of 1000, x starts at -1000 and ends at 0.
    TransitionMotion::in(target, u"x", -W, 0, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

void SweepRight::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) {
    const double W = TransitionMotion::stageWidth();
    // The same width takes x from 0 to 1000, just clear of the stage for content no wider than it.
    TransitionMotion::out(target, u"x", 0, W, ScreensSettings::TRANSITION_EASE, seconds, std::move(onComplete));
}

}  // namespace pimora
