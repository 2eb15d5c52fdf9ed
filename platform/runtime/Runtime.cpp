#include "platform/runtime/Runtime.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/events/UncaughtErrorEvent.hpp"

namespace platform {

namespace {

// static-exempt: timer ids are unique for the process's life, so an id kept across a state
// reset can never clear another runtime's timer
TimerId g_lastTimerId = 0;

constexpr double kNever = std::numeric_limits<double>::infinity();
// Turns run at one instant of virtual time before time moves on regardless (a callback that
// keeps scheduling 0 ms work would otherwise hold virtual time for ever).
constexpr int kMaxTurnsPerInstant = 1000;

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void writeStderr(const String& line) {
    std::string text = toUtf8(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

struct Runtime::Impl {
    explicit Impl(Runtime& runtime) : rt(runtime) {}
    Runtime& rt;

    struct TimerRec {
        double due;
        double interval;
        bool repeat;
        std::shared_ptr<std::function<void()>> fn;  // shared: a callback outlives its own clearTimer
    };
    std::unordered_map<TimerId, TimerRec> timers;
    std::set<std::pair<double, TimerId>> queue;  // due time, then id (= creation order)

    std::deque<std::function<void()>> input;
    std::deque<std::function<void()>> posted;
    std::vector<IoPump*> pumps;

    EventDispatcher uncaught;
    int reporting = 0;
    std::function<void(const String&)> sink;

    std::vector<std::pair<uint64_t, FrameHook>> renderHooks;
    uint64_t lastHookId = 0;

    struct Sub {
        EventDispatcher* d;
        uint64_t id;
    };
    struct Subscribers {
        std::vector<Sub> order;
        std::unordered_map<EventDispatcher*, uint64_t> live;
    };
    std::map<String, Subscribers, std::less<>> broadcasts;
    uint64_t lastSubId = 0;

    double startMs = 0;
    // Frame k after the origin is due at origin + k * 1000 / frameRate, computed from k rather
    // than summed, so that 30 frames at 30 fps end exactly on 1000 ms.
    double frameOrigin = 0;
    uint64_t framesSinceOrigin = 0;
    uint64_t rng = 0;

    double now() const { return rt.m_clock->nowMs(); }
    double nextTimerDue() const { return queue.empty() ? kNever : queue.begin()->first; }
    double nextFrameTime() const {
        return frameOrigin + static_cast<double>(framesSinceOrigin + 1) * 1000.0 / rt.m_frameRate;
    }
    bool hasRunnableWork() const { return !input.empty() || !posted.empty() || nextTimerDue() <= now(); }

    TimerId addTimer(double ms, std::function<void()> fn, bool repeat) {
        if (!fn) throw TypeError(u"A timer needs a function.");
        if (!(ms >= 0)) ms = 0;
        if (repeat) ms = std::max(ms, 1.0);
        const TimerId id = ++g_lastTimerId;
        const double due = now() + ms;
        timers.emplace(id, TimerRec{due, ms, repeat, std::make_shared<std::function<void()>>(std::move(fn))});
        queue.insert({due, id});
        return id;
    }

    void runQueue(std::deque<std::function<void()>>& q) {
        if (q.empty()) return;
        std::deque<std::function<void()>> batch;
        batch.swap(q);  // work queued by these callbacks waits for the next turn
        for (const auto& fn : batch) rt.guarded(fn);
    }

    void fireDueTimers() {
        const double t = now();
        std::vector<std::pair<double, TimerId>> due;
        for (auto it = queue.begin(); it != queue.end() && it->first <= t; ++it) due.push_back(*it);
        // Only the timers due when the phase began: one started by these callbacks waits for
        // the next turn, however short its delay.
        for (const auto& [when, id] : due) {
            auto found = timers.find(id);
            if (found == timers.end() || found->second.due != when) continue;
            TimerRec& rec = found->second;
            auto fn = rec.fn;
            queue.erase({when, id});
            if (rec.repeat) {
                // From the due time, so that the phase does not drift; whole periods missed by a
                // late real clock are skipped rather than fired in a burst.
                double next = when + rec.interval;
                if (next <= t) next = when + rec.interval * (std::floor((t - when) / rec.interval) + 1);
                rec.due = next;
                queue.insert({next, id});
            } else {
                timers.erase(found);
            }
            rt.guarded(*fn);
        }
    }

    bool anyPumpBusy() const {
        for (IoPump* p : pumps)
            if (p->busy()) return true;
        return false;
    }

    void runPumps(double wait) {
        bool waited = false;
        const std::vector<IoPump*> snapshot = pumps;
        for (IoPump* p : snapshot) {
            if (std::find(pumps.begin(), pumps.end(), p) == pumps.end()) continue;  // removed meanwhile
            rt.guarded([&] {
                double w = 0;
                if (!waited && wait > 0 && p->busy()) {
                    w = wait;
                    waited = true;
                }
                p->pump(w);
            });
        }
        if (!waited && wait > 0) rt.m_clock->sleepMs(wait);
    }

    void frameIfDue() {
        const double t = now();
        if (t < nextFrameTime()) return;
        ++framesSinceOrigin;
        if (nextFrameTime() <= t) {  // a real clock fell behind: no catch-up frames
            frameOrigin = t;
            framesSinceOrigin = 0;
        }
        rt.runFrame();
    }

    // Turns at the current instant until nothing is runnable (or the guard says enough).
    void settle() {
        for (int i = 0; i < kMaxTurnsPerInstant; ++i) {
            if (!hasRunnableWork()) return;
            rt.runOnce(0);
        }
        if (hasRunnableWork())
            rt.log(u"runtime: callbacks keep scheduling work at one instant; time moves on meanwhile");
    }

    void advanceTo(double target) {
        VirtualClock* vc = rt.virtualClock();
        settle();
        for (;;) {
            const double t = vc->nowMs();
            const double timer = nextTimerDue();
            // A timer still due after settle() runs with the next turn; it does not hold time.
            const double next = std::min(timer > t ? timer : kNever, nextFrameTime());
            if (next > target) break;
            if (next > t) vc->setNow(next);
            rt.runOnce(0);
            settle();
        }
        if (vc->nowMs() < target) vc->setNow(target);
    }

    void deliver(const std::shared_ptr<UncaughtErrorEvent>& ev) {
        if (reporting > 0) {  // from inside an uncaughtError listener: no second round
            rt.log(u"Error while an uncaught error was handled: " + ev->text);
            return;
        }
        ++reporting;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{reporting};
        try {
            uncaught.dispatchEvent(ev);
        } catch (...) {
            rt.log(u"Error in an uncaughtError listener: " + describeException(std::current_exception()));
        }
        if (!ev->isDefaultPrevented()) rt.log(u"Uncaught error: " + ev->text);
    }
};

// --- process runtime

Runtime& Runtime::instance() {
    if (Runtime* rt = ProcessState::find<Runtime>()) return *rt;
    return ProcessState::install(std::make_unique<Runtime>(makeRealClock()));
}

Runtime* Runtime::existing() { return ProcessState::find<Runtime>(); }

void Runtime::useClock(std::unique_ptr<Clock> clock) { ProcessState::install(std::make_unique<Runtime>(std::move(clock))); }

// The event layer's view of the loop (see EventLoop).
EventLoop& EventLoop::current() { return Runtime::instance(); }
EventLoop* EventLoop::existing() { return Runtime::existing(); }

void Runtime::resetForTests(std::unique_ptr<Clock> clock) {
    ProcessState::reset();
    useClock(clock ? std::move(clock) : std::make_unique<VirtualClock>());
}

Runtime::Runtime(std::unique_ptr<Clock> clock) : m_impl(std::make_unique<Impl>(*this)), m_clock(std::move(clock)) {
    if (!m_clock) m_clock = makeRealClock();
    m_impl->startMs = m_clock->nowMs();
    m_impl->frameOrigin = m_impl->startMs;
    m_impl->rng = static_cast<uint64_t>(m_clock->wallMs()) ^ 0x5deece66dull;
}

Runtime::~Runtime() {
    // Dispatchers subscribe to the process's runtime only; they must not unsubscribe from a
    // dead one later.
    for (auto& [type, subs] : m_impl->broadcasts)
        for (auto& [d, id] : subs.live) d->m_broadcastMask = 0;
    m_impl->broadcasts.clear();
    // Callbacks die here, while the runtime is still whole; what they own may run destructors.
    auto timers = std::move(m_impl->timers);
    m_impl->timers.clear();
    m_impl->queue.clear();
    auto input = std::move(m_impl->input);
    auto posted = std::move(m_impl->posted);
    auto hooks = std::move(m_impl->renderHooks);
    m_impl->input.clear();
    m_impl->posted.clear();
    m_impl->renderHooks.clear();
    m_impl->pumps.clear();
}

// --- clock

VirtualClock* Runtime::virtualClock() {
    return m_clock->isVirtual() ? dynamic_cast<VirtualClock*>(m_clock.get()) : nullptr;
}

double Runtime::getTimer() const { return std::floor(m_clock->nowMs() - m_impl->startMs); }

double Runtime::wallClockMs() const { return m_clock->wallMs(); }

double Runtime::random() { return static_cast<double>(splitmix64(m_impl->rng) >> 11) * 0x1.0p-53; }

void Runtime::setRandomSeed(uint64_t seed) { m_impl->rng = seed; }

// --- timers

TimerId Runtime::setTimeout(double ms, std::function<void()> fn) { return m_impl->addTimer(ms, std::move(fn), false); }

TimerId Runtime::setInterval(double ms, std::function<void()> fn) { return m_impl->addTimer(ms, std::move(fn), true); }

void Runtime::clearTimer(TimerId id) {
    auto found = m_impl->timers.find(id);
    if (found == m_impl->timers.end()) return;
    auto fn = std::move(found->second.fn);  // released after the tables are consistent
    m_impl->queue.erase({found->second.due, id});
    m_impl->timers.erase(found);
}

bool Runtime::timerPending(TimerId id) const { return m_impl->timers.count(id) != 0; }

// --- the loop

void Runtime::post(std::function<void()> fn) {
    if (fn) m_impl->posted.push_back(std::move(fn));
}

void Runtime::postInput(std::function<void()> fn) {
    if (fn) m_impl->input.push_back(std::move(fn));
}

void Runtime::addPump(IoPump* pump) {
    if (pump && std::find(m_impl->pumps.begin(), m_impl->pumps.end(), pump) == m_impl->pumps.end())
        m_impl->pumps.push_back(pump);
}

void Runtime::removePump(IoPump* pump) { std::erase(m_impl->pumps, pump); }

void Runtime::guarded(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        reportUncaught(std::current_exception());
    }
}

void Runtime::reportUncaught(std::exception_ptr error) {
    if (!error) return;
    m_impl->deliver(std::make_shared<UncaughtErrorEvent>(std::move(error)));
}

void Runtime::reportUncaught(std::shared_ptr<ErrorEvent> errorEvent) {
    if (!errorEvent) return;
    m_impl->deliver(std::make_shared<UncaughtErrorEvent>(std::move(errorEvent)));
}

EventDispatcher& Runtime::uncaughtErrorEvents() { return m_impl->uncaught; }

void Runtime::setLogSink(std::function<void(const String&)> sink) { m_impl->sink = std::move(sink); }

void Runtime::log(const String& line) {
    if (m_impl->sink) {
        try {
            m_impl->sink(line);
            return;
        } catch (...) {
            // A broken sink must not take the loop down; the line still goes somewhere.
        }
    }
    writeStderr(line);
}

// --- frames

void Runtime::setFrameRate(double fps) {
    if (std::isnan(fps)) return;
    fps = std::clamp(fps, 0.01, 1000.0);
    // The schedule restarts from the last frame time at the new interval.
    m_impl->frameOrigin += static_cast<double>(m_impl->framesSinceOrigin) * 1000.0 / m_frameRate;
    m_impl->framesSinceOrigin = 0;
    m_frameRate = fps;
}

double Runtime::nextFrameTime() const { return m_impl->nextFrameTime(); }

void Runtime::runFrame() {
    ++m_frames;
    broadcast(EventType::ENTER_FRAME);
    broadcast(EventType::EXIT_FRAME);
    if (m_impl->renderHooks.empty()) return;
    const auto hooks = m_impl->renderHooks;
    for (const auto& [id, hook] : hooks) {
        const auto& live = m_impl->renderHooks;
        if (std::none_of(live.begin(), live.end(), [id = id](const auto& h) { return h.first == id; })) continue;
        guarded(hook);
    }
}

uint64_t Runtime::addRenderHook(FrameHook hook) {
    const uint64_t id = ++m_impl->lastHookId;
    m_impl->renderHooks.emplace_back(id, std::move(hook));
    return id;
}

void Runtime::removeRenderHook(uint64_t id) {
    std::erase_if(m_impl->renderHooks, [id](const auto& h) { return h.first == id; });
}

void Runtime::subscribeBroadcast(StringView type, EventDispatcher* d) {
    if (!d) return;
    auto it = m_impl->broadcasts.find(type);
    if (it == m_impl->broadcasts.end()) it = m_impl->broadcasts.emplace(String(type), Impl::Subscribers{}).first;
    auto& subs = it->second;
    if (subs.live.count(d)) return;
    const uint64_t id = ++m_impl->lastSubId;
    subs.live.emplace(d, id);
    subs.order.push_back({d, id});
}

void Runtime::unsubscribeBroadcast(StringView type, EventDispatcher* d) {
    auto it = m_impl->broadcasts.find(type);
    if (it == m_impl->broadcasts.end()) return;
    auto& subs = it->second;
    if (subs.live.erase(d) == 0) return;
    std::erase_if(subs.order, [d](const Impl::Sub& s) { return s.d == d; });
}

void Runtime::broadcast(StringView type) {
    auto it = m_impl->broadcasts.find(type);
    if (it == m_impl->broadcasts.end() || it->second.order.empty()) return;
    const String name(type);
    const auto snapshot = it->second.order;
    // Map nodes are never erased while the runtime lives, so `it` stays valid.
    for (const auto& sub : snapshot) {
        auto live = it->second.live.find(sub.d);
        if (live == it->second.live.end() || live->second != sub.id) continue;  // left meanwhile
        // Each subscriber on its own: one failing listener does not cost the others their frame.
        guarded([&] { sub.d->dispatchBroadcast(name); });
    }
}

// --- running

void Runtime::runOnce(double waitMs) {
    Impl& I = *m_impl;
    I.runQueue(I.input);
    I.fireDueTimers();
    double wait = 0;
    const double t = I.now();
    if (waitMs > 0 && I.input.empty() && I.posted.empty() && I.nextTimerDue() > t) {
        wait = waitMs;
        // A real clock does not sleep past the next timer or frame; virtual time does not pass
        // while waiting, so there the wait is only for real I/O.
        if (!m_clock->isVirtual()) wait = std::min(wait, std::min(I.nextTimerDue(), I.nextFrameTime()) - t);
        wait = std::max(wait, 0.0);
    }
    I.runQueue(I.posted);
    I.runPumps(wait);
    I.frameIfDue();
}

double Runtime::nextWakeTime() const {
    const Impl& I = *m_impl;
    if (!I.input.empty() || !I.posted.empty()) return I.now();
    return std::min(I.nextTimerDue(), I.nextFrameTime());
}

bool Runtime::ioBusy() const { return m_impl->anyPumpBusy(); }

void Runtime::run() {
    while (!m_stopRequested) {
        if (virtualClock())
            m_impl->advanceTo(nextFrameTime());
        else
            runOnce(50);
    }
    m_stopRequested = false;
}

void Runtime::advance(double ms) {
    if (!(ms > 0)) ms = 0;
    if (VirtualClock* vc = virtualClock()) {
        m_impl->advanceTo(vc->nowMs() + ms);
        return;
    }
    const double end = m_clock->nowMs() + ms;
    do {
        runOnce(std::clamp(end - m_clock->nowMs(), 0.0, 10.0));
    } while (m_clock->nowMs() < end);
}

void Runtime::stepFrame() {
    if (virtualClock()) {
        m_impl->advanceTo(nextFrameTime());
        return;
    }
    const uint64_t before = m_frames;
    while (m_frames == before) runOnce(std::clamp(nextFrameTime() - m_clock->nowMs(), 0.0, 10.0));
}

void Runtime::drain() { m_impl->settle(); }

bool Runtime::runUntil(const std::function<bool()>& cond, double maxMs, double realTimeoutMs) {
    using Steady = std::chrono::steady_clock;
    const auto realStart = Steady::now();
    const auto realElapsed = [&] {
        return std::chrono::duration<double, std::milli>(Steady::now() - realStart).count();
    };
    const double end = m_clock->nowMs() + std::max(maxMs, 0.0);
    drain();
    while (!cond()) {
        if (realElapsed() >= realTimeoutMs || m_clock->nowMs() >= end) break;
        if (virtualClock()) {
            if (m_impl->anyPumpBusy()) {
                // Real I/O in flight: give it real time to answer before virtual time moves on.
                m_impl->runPumps(std::clamp(realTimeoutMs - realElapsed(), 0.0, 5.0));
                drain();
                if (cond()) break;
            }
            m_impl->advanceTo(std::min(nextFrameTime(), end));
        } else {
            runOnce(std::clamp(end - m_clock->nowMs(), 0.0, 10.0));
        }
    }
    return cond();
}

}  // namespace platform
