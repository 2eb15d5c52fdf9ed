/*
 * Puts a target at the start of its motion and hands the rest to the tween engine. The in and out
 * helpers set one property and then call the common tween, which packs end values, ease and
 * completion into a single dynamic object. Stage sizes come from the shared GUI settings, so the
 * transitions that use them need the stage set first.
 */
#include "pimora/guiModule/screens/transitions/TransitionMotion.hpp"

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& TransitionMotion::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::TransitionMotion");
    return info;
}

namespace {
// The reference is looked up on every call, so a stage set or replaced later is picked up.
const platform::Stage& stage() {
    const auto& s = GuiModuleSettings::STAGE_REF();
    if (!s) throw platform::TypeError(u"A transition needs GuiModuleSettings.STAGE_REF to be set");
    return *s;
}
}  // namespace

int32_t TransitionMotion::stageWidth() { return platform::Number::toInt32(stage().stageWidth()); }
int32_t TransitionMotion::stageHeight() { return platform::Number::toInt32(stage().stageHeight()); }

void TransitionMotion::in(const std::shared_ptr<platform::PropertyHost>& target, platform::StringView property,
                          double start, double end, EaseFunction ease, double seconds,
                          std::function<void()> onComplete) {
    if (!target) throw platform::TypeError(u"A transition needs a target");
    // The start value goes in before the target is shown; the other order would make it visible at
    // its old place first. A sweep up on a stage 800 high sets y to 800, shows the target, then
    // tweens y to 0.
    target->setNumber(property, start);
    target->setProperty(u"visible", platform::Value(true));
    tween(target, seconds, {{property, end}}, ease, std::move(onComplete));
}

void TransitionMotion::out(const std::shared_ptr<platform::PropertyHost>& target, platform::StringView property,
                           double rest, double end, EaseFunction ease, double seconds,
                           std::function<void()> onComplete) {
    if (!target) throw platform::TypeError(u"A transition needs a target");
    // Forces the rest value, so leaving starts there even when an entry motion was cut short.
    target->setNumber(property, rest);
    tween(target, seconds, {{property, end}}, ease, std::move(onComplete));
}

void TransitionMotion::tween(const std::shared_ptr<platform::PropertyHost>& target, double seconds,
                             std::initializer_list<std::pair<platform::StringView, double>> ends, EaseFunction ease,
                             std::function<void()> onComplete) {
    // Callers have checked the target by now; this step does not. End values share one object with
    // the "ease" and "onComplete" entries, so a property of either name would be overwritten.
    platform::Value vars = platform::Value::object();
    for (const auto& [name, value] : ends) vars.set(name, platform::Value(value));
    vars.set(u"ease", Ease::of(ease));
    // An empty function is left out, because calling one would throw when the tween ends.
    if (onComplete) {
        // The engine's arguments are ignored and an empty value is returned, which fits a plain
        // callback to the dynamic function type.
        vars.set(u"onComplete", platform::Value::function([onComplete = std::move(onComplete)](
                                                              const std::vector<platform::Value>&) {
                     onComplete();
                     return platform::Value();
                 }));
    }
    TweenFactory::tweenTo(target, seconds, vars);
}

}  // namespace pimora
