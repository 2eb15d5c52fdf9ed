#pragma once
#include <chrono>

#include "platform/runtime/Runtime.hpp"

namespace platform {

// The program's clock: monotonic time from steady_clock, wall time from system_clock.
class RealClock : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double nowMs() const override;
    double wallMs() const override;
    void sleepMs(double ms) override;
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace platform
