#pragma once
// The second frame pump beside the tween engine: every display frame each registered animation
// takes one fixed step of 1/30 s, whatever the real frame time, and those that report that they
// are finished are dropped. The pump runs only while something is registered.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "pimora/interfaces/IAdvanceable.hpp"
#include "pimora/interfaces/ITimeManageable.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class Animator {
public:
    static const platform::ClassInfo& staticClassInfo();
    Animator() = delete;

    static constexpr double STEP = 1.0 / 30.0;

    // Registers the animation (again: no change) and starts the pump. Sends no event.
    static void submitAnimation(std::shared_ptr<IAdvanceable> animation);
    // An object with an advanceTime member is driven with advanceTime(-1) every frame for the
    // rest of the run (it cannot be removed); anything else is ignored.
    static void submitWorldClock(const platform::Value& wc);
    template <class T>
    static void submitWorldClock(std::shared_ptr<T> wc) {
        if constexpr (requires(T& t) { t.advanceTime(-1.0); }) {
            if (wc) submitClockStep([wc] { wc->advanceTime(-1.0); });
        }
    }
    // False when not registered. Otherwise an event dispatcher listening for
    // "AnimatorEvent.REMOVED_FROM_ANIMATOR" is told first; then it is removed. The pump keeps
    // running until the end of the next frame pass.
    static bool removeAnimation(const std::shared_ptr<IAdvanceable>& animation);
    // Kept within [0.1, 200]. Stored only: the step stays 1/30 s.
    static void setTimeFactor(double f);
    static double timeFactor() { return statics().s_timeFactor; }
    static int countKeys() { return static_cast<int>(statics().s_registry.size()); }
    static bool isRegistered(const IAdvanceable* animation);
    static bool pumpRunning() { return statics().s_pump != nullptr; }
    // Writes the count, then the ID of every animation that has an "ID" property, to the
    // trace output.
    static void stats();

private:
    class Pump;
    static void startPump();
    static void stopPump();
    static void onFrame();
    static void submitClockStep(std::function<void()> step);
    static void dropAt(const IAdvanceable* animation);

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::vector<std::shared_ptr<IAdvanceable>> s_registry;
        std::shared_ptr<platform::EventDispatcher> s_pump;
        double s_timeFactor = 1;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
};

}  // namespace pimora
