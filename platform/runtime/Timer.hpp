#pragma once
#include <cstdint>

#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

// A repeating timer object on the process's runtime: "timer" every delay ms while running,
// and "timerComplete" after the tick that reaches repeatCount (0 = no end). While it runs a
// shared-owned Timer keeps itself alive, so a started timer nobody holds still ticks to its end.
// Counts are 64-bit: a countdown of two ticks per second over a 32-bit number of seconds needs more.
class Timer : public EventDispatcher {
public:
    // RangeError when delay is negative or not finite.
    explicit Timer(double delay, int64_t repeatCount = 0);
    ~Timer() override;

    double delay() const { return m_delay; }
    // While running, the wait starts again from now with the new delay.
    void setDelay(double ms);
    int64_t repeatCount() const { return m_repeatCount; }
    // A count already reached stops a running timer.
    void setRepeatCount(int64_t count);
    int64_t currentCount() const { return m_currentCount; }
    bool running() const { return m_running; }

    void start();  // a full delay until the next tick; nothing when already running
    void stop();   // keeps currentCount
    void reset();  // stops and sets currentCount to 0

private:
    double m_delay;
    int64_t m_repeatCount;
    int64_t m_currentCount = 0;
    bool m_running = false;
    TimerId m_id = 0;

    void arm();
    void disarm();
    void tick();
};

}  // namespace platform
