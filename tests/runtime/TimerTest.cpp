/*
 * Checks Timer, the repeating timer that dispatches tick and completion events, against the
 * fixture's virtual clock. A test usually attaches listeners, starts the timer, advances the time
 * and compares the events with a schedule worked out by hand. The shared helper stores type, time
 * and count for each event, so one comparison covers order, timing and counting together. The last
 * tests deal with lifetime: who keeps a running timer alive and what ends it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/events/TimerEvent.hpp"
#include "platform/runtime/Timer.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

class TimerTest : public testsupport::RuntimeFixture {
protected:
    struct Record {
        std::string type;
        double at;
        int64_t count;
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> records;
    // Records both event types in one list, so their relative order shows. The count is read
    // during the dispatch, when it already includes the current tick.
    void watch(Timer& t) {
        for (const char16_t* type : {TimerEvent::TIMER, TimerEvent::TIMER_COMPLETE})
            t.addEventListener(type, [this, &t](Event& e) {
                records.push_back({toUtf8(e.type()), now(), t.currentCount()});
                EXPECT_EQ(e.target(), &t);
            });
    }
};

TEST_F(TimerTest, TicksThenCompletes) {
    struct Case {
        double delay;
        int repeat;
        double runFor;
    } cases[] = {{100, 3, 1000}, {50, 1, 1000}, {0, 2, 10}, {40, 0, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " x " << c.repeat);
        records.clear();
        Timer t(c.delay, c.repeat);
        watch(t);
        // Virtual time carries on from case to case, so expected times are relative to this start.
        const double start = now();
        t.start();
        EXPECT_TRUE(t.running());
        EXPECT_TRUE(records.empty());
        rt().advance(c.runFor);

        const double step = std::max(c.delay, 1.0);  // intervals repeat at 1 ms at least
        // With a repeat count of 0 the timer never completes, and the ticks follow from the time
        // run: 200 / 40 = 5. A delay of 0 with two repeats ticks at 1 and 2 ms after the start.
        const int ticks = c.repeat > 0 ? c.repeat : static_cast<int>(c.runFor / step);
        std::vector<Record> expected;
        for (int i = 1; i <= ticks; ++i) expected.push_back({"timer", start + i * step, i});
        if (c.repeat > 0) expected.push_back({"timerComplete", start + ticks * step, ticks});
        EXPECT_EQ(records, expected);
        EXPECT_EQ(t.running(), c.repeat == 0);
        EXPECT_EQ(t.currentCount(), ticks);
        t.stop();
    }
}

TEST_F(TimerTest, StopKeepsCountStartWaitsAFullDelayResetZeroes) {
    Timer t(100, 4);
    watch(t);
    t.start();
    rt().advance(150);  // tick at 100
    t.stop();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 1);
    rt().advance(100);  // nothing while stopped
    t.start();          // at 250: next tick at 350
    t.start();          // no effect while running
    rt().advance(100);
    EXPECT_EQ(records.back(), (Record{"timer", 350, 2}));
    t.reset();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    // Restarted at 350 with a count of zero, it ticks at 450, 550, 650 and 750 and completes at
    // 750: five records after the first two.
    rt().advance(400);
    EXPECT_EQ(records.back(), (Record{"timerComplete", 750, 4}));
    EXPECT_EQ(records.size(), 2u + 5u);
}

TEST_F(TimerTest, SettingDelayWhileRunningRestartsTheWait) {
    Timer t(100);
    watch(t);
    t.start();
    rt().advance(80);
    t.setDelay(50);  // from 80: ticks at 130, 180
    EXPECT_EQ(t.delay(), 50);
    rt().advance(100);
    EXPECT_EQ(records, (std::vector<Record>{{"timer", 130, 1}, {"timer", 180, 2}}));
    t.stop();
    t.setDelay(10);  // stopped: nothing starts
    rt().advance(100);
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(TimerTest, RepeatCountReachedStops) {
    Timer t(10);
    t.start();
    rt().advance(35);
    // Ticks at 10, 20 and 30 ms have already passed the new limit of 2, so the setter itself stops
    // the timer, and the count stays at 3.
    t.setRepeatCount(2);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerTest, RepeatCountBeyond32BitsDoesNotEndTheTimer) {
    // 2 x 4294967295 ticks: a count that wraps in 32 bits would be negative (no end) or cut.
    const int64_t ticks = 2 * int64_t(4294967295u);
    Timer t(10, ticks);
    EXPECT_EQ(t.repeatCount(), ticks);
    t.start();
    rt().advance(35);
    // Cut to 32 signed bits this value would be -2, and the three ticks so far would then be
    // compared with the wrong limit.
    t.setRepeatCount(ticks);
    EXPECT_TRUE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerTest, RestartFromTheLastTickSkipsComplete) {
    Timer t(10, 2);
    watch(t);
    // Runs after the recording listener, which was added first. Ticks come at 10, 20, 30 and 40
    // ms, and the second and fourth restart the timer from inside the dispatch, so the completion
    // that would follow them must not be sent.
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        if (t.currentCount() == 2) {
            t.reset();
            t.start();
        }
    });
    t.start();
    rt().advance(45);
    for (const auto& r : records) EXPECT_EQ(r.type, "timer");
    EXPECT_TRUE(t.running());
}

TEST_F(TimerTest, BadDelayIsARangeError) {
    EXPECT_THROW(Timer(-1), RangeError);
    EXPECT_THROW(Timer(std::numeric_limits<double>::infinity()), RangeError);
    Timer t(10);
    EXPECT_THROW(t.setDelay(std::nan("")), RangeError);
    // The rejected value must leave the old delay in place.
    EXPECT_EQ(t.delay(), 10);
}

TEST_F(TimerTest, RunningSharedTimerKeepsItselfAlive) {
    int ticks = 0, completes = 0;
    std::weak_ptr<Timer> watchTimer;
    {
        auto t = std::make_shared<Timer>(10, 3);
        t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
        t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
        watchTimer = t;
        t->start();
    }
    // The only outside owner is gone, so the running timer itself must be holding the reference.
    EXPECT_FALSE(watchTimer.expired());
    rt().advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(watchTimer.expired());  // let go once it ended

    auto stopped = std::make_shared<Timer>(10);
    std::weak_ptr<Timer> watchStopped = stopped;
    stopped->start();
    // Stopping has to release that reference too, or the timer would outlive its last owner.
    stopped->stop();
    stopped.reset();
    EXPECT_TRUE(watchStopped.expired());
}

TEST_F(TimerTest, DestroyingAnUnsharedRunningTimerCancelsIt) {
    int ticks = 0;
    {
        Timer t(10);
        t.addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
        t.start();
        rt().advance(25);
    }
    // Ticks came at 10 and 20 ms. A timer on the stack cannot extend its own life, so its
    // destructor must cancel the pending interval.
    rt().advance(100);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
