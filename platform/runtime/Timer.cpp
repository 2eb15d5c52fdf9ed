/*
 * Turns one repeating runtime interval into a counted series of events. start() and setDelay() arm
 * an interval whose callback is tick(); stop(), the destructor and the last tick cancel it through
 * disarm(). m_id is nonzero only while an interval is held.
 */
#include "platform/runtime/Timer.hpp"

#include <cmath>

#include "platform/core/Error.hpp"
#include "platform/events/TimerEvent.hpp"

namespace platform {

namespace {

double checkedDelay(double ms) {
    if (!std::isfinite(ms) || ms < 0) throw RangeError(u"A timer's delay must be a finite number of 0 or more.");
    return ms;
}

}  // namespace

Timer::Timer(double delay, int64_t repeatCount) : m_delay(checkedDelay(delay)), m_repeatCount(repeatCount) {}

Timer::~Timer() { disarm(); }

void Timer::setDelay(double ms) {
    m_delay = checkedDelay(ms);
    if (m_running) {
        disarm();
        arm();
    }
}

void Timer::setRepeatCount(int64_t count) {
    m_repeatCount = count;
    if (m_running && count > 0 && m_currentCount >= count) stop();
}

void Timer::start() {
    if (m_running) return;
    m_running = true;
    arm();
}

void Timer::stop() {
    if (!m_running) return;
    m_running = false;
    disarm();
}

void Timer::reset() {
    stop();
    m_currentCount = 0;
}

void Timer::arm() {
    auto& rt = Runtime::instance();
    if (auto self = weak_from_this().lock()) {
        // The runtime's callback owns the timer until it is stopped.
        auto timer = std::static_pointer_cast<Timer>(self);
        m_id = rt.setInterval(m_delay, [timer] { timer->tick(); });
    } else {
        m_id = rt.setInterval(m_delay, [this] { tick(); });
    }
}

void Timer::disarm() {
    if (m_id == 0) return;
    // existing() keeps a destructor that runs at shutdown from creating a new runtime.
    if (Runtime* rt = Runtime::existing()) rt->clearTimer(m_id);
    m_id = 0;
}

void Timer::tick() {
    // Disarming can drop the callback that holds the last reference, so this one keeps a
    // shared-owned timer alive through both dispatches.
    const auto keep = weak_from_this().lock();
    const int64_t count = ++m_currentCount;
    const bool last = m_repeatCount > 0 && count >= m_repeatCount;
    // Stopped before dispatching, so a listener's start() takes effect: with repeatCount 3, the
    // third tick disarms first, then sends its events.
    if (last) {
        m_running = false;
        disarm();
    }
    dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER));
    // Not when a "timer" listener restarted or reset it.
    if (last && !m_running && m_currentCount == count)
        dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER_COMPLETE));
}

}  // namespace platform
