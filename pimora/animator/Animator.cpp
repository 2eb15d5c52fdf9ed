/*
 * Keeps a process-wide list of animations and steps each one from a single enter-frame listener.
 * Submitting adds to the list and starts the pump; the frame pass steps a copy of the list, drops
 * what has finished and stops the pump once the list is empty. Outside clocks join the same list
 * through an adapter that never finishes, so from then on the pump keeps running until teardown.
 */
#include "pimora/animator/Animator.hpp"

#include <algorithm>

#include "pimora/animator/events/AnimatorEvent.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/PropertyHost.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(Animator, u"animator::Animator", nullptr)

using platform::String;

namespace {

// Drives an outside clock; always reports that it goes on.
class ClockStep : public IAdvanceable {
public:
    explicit ClockStep(std::function<void()> step) : m_step(std::move(step)) {}
    bool advance() override {
        m_step();
        return true;
    }

private:
    std::function<void()> m_step;
};

}  // namespace

void Animator::submitAnimation(std::shared_ptr<IAdvanceable> animation) {
    if (!animation) return;
    // Registering twice would step the animation twice per frame.
    if (!isRegistered(animation.get())) statics().s_registry.push_back(std::move(animation));
    startPump();
}

void Animator::submitWorldClock(const platform::Value& wc) {
    if (!wc.isObject() || !wc.has(u"advanceTime")) return;
    platform::Value clock = wc;
    // The member is looked up on every frame, so a replaced advanceTime takes effect on the next
    // step.
    submitClockStep([clock] { clock.get(u"advanceTime").call({platform::Value(-1)}); });
}

void Animator::submitClockStep(std::function<void()> step) {
    // Each call makes a new adapter, so no duplicate check applies: the same clock submitted twice
    // is driven twice per frame.
    statics().s_registry.push_back(std::make_shared<ClockStep>(std::move(step)));
    startPump();
}

bool Animator::isRegistered(const IAdvanceable* animation) {
    return std::any_of(statics().s_registry.begin(), statics().s_registry.end(),
                       [animation](const auto& a) { return a.get() == animation; });
}

bool Animator::removeAnimation(const std::shared_ptr<IAdvanceable>& animation) {
    if (!animation || !isRegistered(animation.get())) return false;
    // Only animations that are also event dispatchers can be told, and they are still registered
    // while their listeners run.
    if (auto* dispatcher = dynamic_cast<platform::EventDispatcher*>(animation.get());
        dispatcher && dispatcher->hasEventListener(AnimatorEvent::REMOVED_FROM_ANIMATOR)) {
        // Held here: a listener may let go of its last reference to the animation.
        std::shared_ptr<IAdvanceable> keep = animation;
        dispatcher->dispatchEvent(std::make_shared<AnimatorEvent>(AnimatorEvent::REMOVED_FROM_ANIMATOR, keep));
    }
    // Searches afresh because a listener may have changed the list; if the entry is already gone,
    // nothing is erased and the result is still true.
    dropAt(animation.get());
    return true;
}

void Animator::dropAt(const IAdvanceable* animation) {
    auto it = std::find_if(statics().s_registry.begin(), statics().s_registry.end(),
                           [animation](const auto& a) { return a.get() == animation; });
    if (it != statics().s_registry.end()) statics().s_registry.erase(it);
}

void Animator::setTimeFactor(double f) { statics().s_timeFactor = std::clamp(f, 0.1, 200.0); }

void Animator::startPump() {
    if (statics().s_pump) return;
    statics().s_pump = std::make_shared<platform::EventDispatcher>();
    statics().s_pump->addEventListener(platform::EventType::ENTER_FRAME, [](platform::Event&) { onFrame(); });
}

void Animator::stopPump() {
    if (!statics().s_pump) return;
    statics().s_pump->removeAllEventListeners();
    // Called from the pump's own frame handler: the dispatcher goes on the next turn.
    if (auto* rt = platform::Runtime::existing()) rt->post([pump = std::move(statics().s_pump)] {});
    // Without a runtime nothing was moved out, so this releases the dispatcher here. Either way
    // the pointer ends up null, which lets startPump make a new one at once.
    statics().s_pump.reset();
}

void Animator::onFrame() {
    // A snapshot: steps may submit or remove animations. One removed meanwhile is not stepped.
    std::vector<std::shared_ptr<IAdvanceable>> pass = statics().s_registry;
    for (const auto& animation : pass) {
        if (!isRegistered(animation.get())) continue;
        if (auto* timed = dynamic_cast<ITimeManageable*>(animation.get())) {
            // The step always runs first. A finished animation that declines automatic handling
            // stays registered and is stepped again next frame, until someone removes it.
            if (!timed->advanceTime(STEP) && timed->autoHandleAnimator()) removeAnimation(animation);
        } else if (!animation->advance()) {
            removeAnimation(animation);
        }
    }
    // Checked after the whole pass, so an animation submitted during it keeps the pump alive and
    // takes its first step next frame.
    if (statics().s_registry.empty()) stopPump();
}

void Animator::stats() {
    String text = u"Number of active animations: " + platform::Number::toString(countKeys()) +
                  u".\n Names of identifiable:\n";
    for (const auto& animation : statics().s_registry) {
        auto* host = dynamic_cast<const platform::PropertyHost*>(animation.get());
        // Animations without properties or without an ID are part of the count above but get no
        // line.
        if (host && host->hasProperty(u"ID")) {
            text += host->getProperty(u"ID").toString();
            text += u"\n";
        }
    }
    platform::Trace::trace(text);
}

void Animator::teardown() {
    stopPump();
}

}  // namespace pimora
