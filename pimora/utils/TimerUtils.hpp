#pragma once
// One-shot delays in milliseconds, each identified by a number. Ids count from 0 on an unsigned
// 32-bit counter that wraps; a function never runs inside setTimeOut, not even for 0 ms.
#include <cstdint>
#include <functional>
#include <map>

#include "pimora/utils/TimeoutDesc.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class TimerUtils {
public:
    static const platform::ClassInfo& staticClassInfo();
    TimerUtils() = delete;

    // Runs f once after `time` ms, then forgets the id. A throwing f leaves its id filed
    // (its timer is spent); clearTimeOut still removes it.
    static uint32_t setTimeOut(std::function<void()> f, uint32_t time);
    // The same, calling f with the elements of args as its arguments (none for null/undefined).
    static uint32_t setTimeOut(platform::ValueFunction f, uint32_t time, platform::Value args);
    // Stops a pending delay so that its function never runs; other ids are ignored.
    static void clearTimeOut(uint32_t id);

    static bool isPending(uint32_t id);
    static size_t pendingCount() { return statics().s_pending.size(); }

    // Tests only: the next id to hand out (to reach the wrap).
    static void setNextIdForTests(uint32_t id) { statics().s_nextId = id; }

private:
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        uint32_t s_nextId = 0;
        std::map<uint32_t, TimeoutDesc> s_pending;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();
    static void fire(uint32_t id);
};

}  // namespace pimora
