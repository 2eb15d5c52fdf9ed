#pragma once
// A pending delay of TimerUtils: the platform one-shot timer and the handler attached to it.
#include <functional>

#include "platform/runtime/Runtime.hpp"

namespace pimora {

struct TimeoutDesc {
    platform::TimerId timer = 0;
    std::function<void()> handler;
};

}  // namespace pimora
