#pragma once
// The one-thread runtime: it owns the clock, the timers, the I/O pumps, the input queue and
// the frame pump, and runs them in turn: input, due timers (due-time order), I/O completions,
// then one frame (enterFrame to every listener, on stage or not, in subscription order; then
// render). Every callback it runs is guarded: what escapes becomes an uncaught-error event.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/EventLoop.hpp"

namespace platform {

class ErrorEvent;

class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;  // monotonic, ms since the clock began
    virtual double wallMs() const = 0;  // ms since the Unix epoch
    // Wait for real (does nothing on a virtual clock, whose time moves only when told).
    virtual void sleepMs(double ms) = 0;
    virtual bool isVirtual() const = 0;
};
std::unique_ptr<Clock> makeRealClock();
// Virtual time starts at 0 with a fixed wall-clock origin; only advance() moves it.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double wallOriginMs = 1767225600000.0) : m_wallOrigin(wallOriginMs) {}
    double nowMs() const override { return m_now; }
    double wallMs() const override { return m_wallOrigin + m_now; }
    void sleepMs(double) override {}
    bool isVirtual() const override { return true; }
    void advance(double ms) { m_now += ms; }
    void setNow(double ms) { m_now = ms; }

private:
    double m_now = 0;
    double m_wallOrigin;
};

// Something the loop polls each turn: network transfers, decoders. pump() delivers what has
// completed (through guarded callbacks) and may wait up to waitMs of real time for activity.
class IoPump {
public:
    virtual ~IoPump() = default;
    virtual void pump(double waitMs) = 0;
    virtual bool busy() const = 0;  // work in flight
};

using TimerId = uint64_t;

class Runtime final : public EventLoop {
public:
    // The process's runtime (real clock unless a test reset it).
    static Runtime& instance();
    // Replaces the process's runtime with a fresh one on the given clock (its timers, pumps and
    // posted work go with the old one); the rest of the process state stays.
    static void useClock(std::unique_ptr<Clock> clock);
    // Tests: pristine process state (ProcessState::reset), then a runtime on a virtual clock
    // (or the given one).
    static void resetForTests(std::unique_ptr<Clock> clock = nullptr);
    // The process's runtime if there is one; never makes one (for destructors and shutdown).
    static Runtime* existing();

    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();

    // --- clock
    Clock& clock() { return *m_clock; }
    VirtualClock* virtualClock();  // null on a real clock
    double getTimer() const;  // whole ms since the runtime started
    double wallClockMs() const;
    double random();  // uniform [0, 1), seeded from the clock (setRandomSeed for tests)
    void setRandomSeed(uint64_t seed);

    // --- timers (never fire inside the call that starts them, even at 0 ms)
    // Ids are unique in the process (never 0, never reused), so a stale id clears nothing.
    // A negative or NaN delay counts as 0; an interval repeats every max(ms, 1) ms.
    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool timerPending(TimerId id) const;

    // --- the loop
    void post(std::function<void()> fn);  // run on the next turn (a completion)
    void postInput(std::function<void()> fn);  // host input, run first in a turn
    void addPump(IoPump* pump);
    void removePump(IoPump* pump);
    // Run guarded: what escapes becomes an uncaught-error event.
    void guarded(const std::function<void()>& fn);
    void reportUncaught(std::exception_ptr error);
    // An error event that nobody heard (EventDispatcher reports these).
    void reportUncaught(std::shared_ptr<ErrorEvent> errorEvent) override;
    // The dispatcher of "uncaughtError" events (UncaughtErrorEvent, cancelable).
    EventDispatcher& uncaughtErrorEvents();
    // Handlers for lines the runtime logs (unhandled uncaught errors); default writes stderr.
    void setLogSink(std::function<void(const String&)> sink);
    void log(const String& line);

    // --- frames
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);
    // Run one frame now: enterFrame to every listener in subscription order, then the render
    // hooks. Used by hosts and by the test driver.
    void runFrame();
    using FrameHook = std::function<void()>;
    uint64_t addRenderHook(FrameHook hook);  // after enterFrame (stage render, host upload)
    void removeRenderHook(uint64_t id);
    uint64_t frameCount() const { return m_frames; }
    double nextFrameTime() const;  // clock time (nowMs) at which the next frame is due

    // Broadcast events ("enterFrame", "exitFrame", "activate", "deactivate", "render") reach
    // every dispatcher that listens for them. EventDispatcher registers itself here.
    void subscribeBroadcast(StringView type, EventDispatcher* d) override;
    void unsubscribeBroadcast(StringView type, EventDispatcher* d) override;
    void broadcast(StringView type);  // dispatches a fresh Event of the type to each subscriber

    // --- running
    // One turn: input, due timers, pumps (waiting up to waitMs real time when idle), and a frame
    // when its time has come.
    void runOnce(double waitMs = 0);
    // Real-time loop until stop() (hosts).
    void run();
    // Clock time (nowMs) at which the loop next has something to do: now while input or posted
    // work waits, else the earlier of the next timer and the next frame. A host may sleep until
    // then (waking for its own events), unless ioBusy().
    double nextWakeTime() const;
    // A pump has work in flight: its completions come at no time the loop knows of.
    bool ioBusy() const;
    void stop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }

    // --- test driver (virtual clock): time moves only here. Frames run at their interval.
    void advance(double ms);
    void stepFrame();  // advance to the next frame time and run it
    // Drain posted work and pumps without moving virtual time.
    void drain();
    // Advance in frame steps until cond() holds or maxMs of virtual time passed; pumps wait for
    // real I/O meanwhile (up to realTimeoutMs of real time). Returns cond().
    bool runUntil(const std::function<bool()>& cond, double maxMs = 60000, double realTimeoutMs = 10000);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<Clock> m_clock;
    double m_frameRate = 30;
    uint64_t m_frames = 0;
    bool m_stopRequested = false;
};

// Shorthands for the process's runtime.
inline double getTimer() { return Runtime::instance().getTimer(); }

}  // namespace platform
