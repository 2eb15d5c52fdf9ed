/*
 * Swings the target between a tilted and a flat pose by tweening both rotations at once. It checks
 * the target itself and calls only the shared tween, because In starts after a delay and Out must
 * hide the target at the end.
 */
#include "pimora/guiModule/screens/transitions/Skew.hpp"

#include "pimora/animationUtils/ease/Back.hpp"
#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

const platform::ClassInfo& Skew::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::Skew");
    return info;
}

namespace {
// The back ease-out with its default overshoot of 0.3.
const EaseFunction backOut = &Back::easeOut;
}  // namespace

void Skew::In(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
              std::function<void()> onComplete) {
    // Checked before the timer is set, so the error reaches the caller and not a later timer
    // callback.
    if (!target) throw platform::TypeError(u"A transition needs a target");
    std::weak_ptr<platform::DisplayObject> weak = target;
    // The timer takes milliseconds: 0.3 seconds becomes 300, and the swing then takes another 0.3.
    // Until it fires the target keeps its present pose and visibility.
    platform::Runtime::instance().setTimeout(seconds * 1000, [weak, seconds, onComplete = std::move(onComplete)] {
        auto t = weak.lock();
        // With the target gone, neither the swing nor onComplete runs.
        if (!t) return;
        t->setVisible(true);
        t->setRotationX(ROTATION_X);
        t->setRotationY(ROTATION_Y);
        TransitionMotion::tween(t, seconds, {{u"rotationX", 0}, {u"rotationY", 0}}, backOut, onComplete);
    });
}

void Skew::Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
               std::function<void()> onComplete) {
    if (!target) throw platform::TypeError(u"A transition needs a target");
    // Flattens the target first, so the swing away starts from rest even if an earlier motion left
    // it tilted.
    target->setRotationX(0);
    target->setRotationY(0);
    std::weak_ptr<platform::DisplayObject> weak = target;
    TransitionMotion::tween(target, seconds, {{u"rotationX", ROTATION_X}, {u"rotationY", ROTATION_Y}}, backOut,
                            [weak, onComplete = std::move(onComplete)] {
                                // Hiding comes before onComplete, so the callback finds the target
                                // out of view. The weak pointer keeps this callback from owning
                                // the target.
                                if (auto t = weak.lock()) t->setVisible(false);
                                if (onComplete) onComplete();
                            });
}

}  // namespace pimora
