/*
 * Checks the runtime's own timeouts and intervals, along with its clock readings and random
 * numbers. Callbacks note when and in which order they fire while the tests advance virtual time
 * or run single turns. Two rules underlie the rest: due time decides the order, with creation
 * order breaking ties, and a timer never fires inside the call that creates it. The final test
 * leaves the fixture and puts the runtime on the real clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

class TimersTest : public testsupport::RuntimeFixture {};

TEST_F(TimersTest, FireInDueTimeOrderTiesByCreation) {
    const double delays[] = {30, 10, 20, 10, 0, 20};
    std::vector<int> fired;
    std::vector<double> at;
    for (int i = 0; i < 6; ++i)
        rt().setTimeout(delays[i], [&, i] {
            fired.push_back(i);
            at.push_back(now());
        });
    rt().advance(100);
    std::vector<int> expected(6);
    std::iota(expected.begin(), expected.end(), 0);
    // A stable sort keeps equal delays in creation order, which gives 4, 1, 3, 2, 5, 0 for these
    // delays.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return delays[a] < delays[b]; });
    EXPECT_EQ(fired, expected);
    for (size_t k = 0; k < fired.size(); ++k) EXPECT_EQ(at[k], delays[fired[k]]) << "timer " << fired[k];
}

TEST_F(TimersTest, NeverFireInsideTheCallThatStartsThem) {
    int outer = 0, inner = 0;
    rt().setTimeout(0, [&] {
        ++outer;
        rt().setTimeout(0, [&] { ++inner; });
        EXPECT_EQ(inner, 0);
    });
    EXPECT_EQ(outer, 0);
    rt().runOnce();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);  // started during this turn: waits for the next
    rt().runOnce();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(now(), 0);  // no virtual time passed
}

TEST_F(TimersTest, ZeroDelayChainsSettleAtOneInstant) {
    int steps = 0;
    std::function<void()> step = [&] {
        if (++steps < 50) rt().setTimeout(0, step);
    };
    rt().setTimeout(0, step);
    // Each step starts the next one from inside a turn, so drain has to keep taking turns until
    // nothing is due.
    rt().drain();
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(now(), 0);
}

TEST_F(TimersTest, IntervalRepeatsFromItsDueTime) {
    std::vector<double> at;
    TimerId id = rt().setInterval(70, [&] { at.push_back(now()); });
    rt().advance(250);
    // Ends at 350 ms, exactly on the fifth tick, which still counts. Had the wait restarted at
    // 250, the next tick would have come at 320 instead of 280.
    rt().advance(100);  // split advances keep the phase
    EXPECT_EQ(at, (std::vector<double>{70, 140, 210, 280, 350}));
    EXPECT_TRUE(rt().timerPending(id));
    rt().clearTimer(id);
    EXPECT_FALSE(rt().timerPending(id));
    rt().advance(500);
    EXPECT_EQ(at.size(), 5u);
}

TEST_F(TimersTest, RepeatCountsByClearingFromInside) {
    for (int wanted : {1, 3, 10}) {
        SCOPED_TRACE(wanted);
        int ticks = 0;
        // Declared before the call because the callback captures it by reference. The id is
        // assigned by the time the callback reads it, since no timer fires inside setInterval.
        TimerId id = 0;
        id = rt().setInterval(5, [&] {
            if (++ticks == wanted) rt().clearTimer(id);
        });
        rt().advance(200);
        EXPECT_EQ(ticks, wanted);
        EXPECT_FALSE(rt().timerPending(id));
    }
}

TEST_F(TimersTest, ClearingIsSafeForAnyId) {
    int fired = 0;
    TimerId a = rt().setTimeout(10, [&] { ++fired; });
    TimerId b = rt().setTimeout(10, [&] { ++fired; });
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    rt().setTimeout(5, [&] { rt().clearTimer(b); });  // an earlier timer cancels a later one
    rt().clearTimer(0);
    rt().clearTimer(b + 1000);
    // The timer due at 5 ms removes b before its turn at 10, so only a fires.
    rt().advance(20);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(rt().timerPending(a));
    rt().clearTimer(a);  // spent: nothing happens
}

TEST_F(TimersTest, IdsStayUniqueAcrossARuntimeReset) {
    TimerId before = rt().setTimeout(10, [] {});
    Runtime::resetForTests();
    TimerId after = rt().setTimeout(10, [] {});
    EXPECT_NE(before, after);
    rt().clearTimer(before);  // an id from the old runtime clears nothing here
    EXPECT_TRUE(rt().timerPending(after));
}

TEST_F(TimersTest, NegativeAndNaNDelaysCountAsZero) {
    std::vector<std::string> order;
    rt().setTimeout(1, [&] { order.push_back("one"); });
    rt().setTimeout(-5, [&] { order.push_back("negative"); });
    rt().setTimeout(std::nan(""), [&] { order.push_back("nan"); });
    rt().advance(1);
    // Both odd delays are due at 0 ms and keep their creation order, ahead of "one" although that
    // was created first.
    EXPECT_EQ(order, (std::vector<std::string>{"negative", "nan", "one"}));
}

TEST_F(TimersTest, ClockReadings) {
    EXPECT_EQ(rt().getTimer(), 0);
    rt().advance(1234.75);
    EXPECT_EQ(rt().getTimer(), 1234);
    EXPECT_EQ(getTimer(), 1234);
    ASSERT_NE(rt().virtualClock(), nullptr);
    // A fresh virtual clock supplies the starting wall time, to which the runtime's clock has
    // added the full 1234.75 ms; getTimer drops the fraction.
    EXPECT_EQ(rt().wallClockMs(), VirtualClock().wallMs() + 1234.75);
}

TEST_F(TimersTest, RandomIsUniformAndReproducible) {
    rt().setRandomSeed(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) first.push_back(rt().random());
    rt().setRandomSeed(42);
    // The same seed must replay the same sequence, value for value.
    for (double v : first) EXPECT_EQ(rt().random(), v);
    double sum = 0;
    for (double v : first) {
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    // The mean of 1000 uniform values has a standard error of about 0.009, so 0.05 leaves wide
    // room.
    EXPECT_NEAR(sum / first.size(), 0.5, 0.05);
}

TEST(RealClock, RuntimeOnTheRealClock) {
    Runtime::resetForTests(makeRealClock());
    Runtime& rt = Runtime::instance();
    EXPECT_EQ(rt.virtualClock(), nullptr);
    EXPECT_FALSE(rt.clock().isVirtual());
    bool fired = false;
    rt.setTimeout(5, [&] { fired = true; });
    EXPECT_TRUE(rt.runUntil([&] { return fired; }, 5000, 5000));
    // The timer may fire late on a real clock but not early, so only a lower bound is checked.
    EXPECT_GE(rt.getTimer(), 5);
    EXPECT_GT(rt.wallClockMs(), 1.6e12);  // after 2020
    // Drops the real-clock runtime so that later tests do not inherit it; rt was taken from the
    // old instance and is not used after this.
    Runtime::resetForTests();
}

}  // namespace
