/*
 * Counts elapsed time from construction, unaffected by changes to the system's date, and takes
 * wall time from the system clock's epoch.
 */
#include "platform/runtime/RealClock.hpp"

#include <cmath>
#include <thread>

namespace platform {

double RealClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

double RealClock::wallMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RealClock::sleepMs(double ms) {
    // The negated test also catches NaN.
    if (!(ms > 0)) return;
    // The cap, about 11.6 days, keeps the converted duration in range.
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(ms, 1e9)));
}

std::unique_ptr<Clock> makeRealClock() { return std::make_unique<RealClock>(); }

}  // namespace platform
