/*
 * Files delayed calls, moves the virtual clock by hand, and checks which callbacks ran, in what
 * order and under which ids. The id counter and the pending calls are static and shared, and the
 * tests rely on the fixture starting them afresh, as several expect the first id to be 0. Nothing
 * waits in real time: a callback runs only while the runtime is being advanced.
 */
#include "pimora/utils/TimerUtils.hpp"

#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::TimerUtils;
using platform::String;
using platform::Value;

class TimerUtilsTest : public SdkFixture {};

TEST_F(TimerUtilsTest, IdsCountFromZeroAndShorterDelaysRunFirst) {
    std::vector<int> order;
    uint32_t slow = TimerUtils::setTimeOut([&] { order.push_back(100); }, 100);
    uint32_t fast = TimerUtils::setTimeOut([&] { order.push_back(50); }, 50);
    EXPECT_EQ(slow, 0u);
    EXPECT_EQ(fast, 1u);
    // Stopping at 49 and then adding 1 pins the limit: a delay of 50 is due at exactly 50 ms, not
    // later.
    rt().advance(49);
    EXPECT_TRUE(order.empty());
    rt().advance(1);
    EXPECT_EQ(order, std::vector<int>{50});
    // An id stops being pending once its function has run normally.
    EXPECT_FALSE(TimerUtils::isPending(fast));
    rt().advance(50);
    EXPECT_EQ(order, (std::vector<int>{50, 100}));
    EXPECT_EQ(TimerUtils::pendingCount(), 0u);
}

TEST_F(TimerUtilsTest, NeverRunsInsideTheCallEvenAtZero) {
    int runs = 0;
    TimerUtils::setTimeOut([&] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    // The test fixes only the two ends: no run inside the call, and exactly one by the time 1 ms
    // has passed.
    rt().drain();
    rt().advance(0);
    rt().advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerUtilsTest, ClearingBeforeTheDelayStopsItAndAfterwardsDoesNothing) {
    int a = 0, b = 0;
    uint32_t first = TimerUtils::setTimeOut([&] { ++a; }, 10);
    uint32_t second = TimerUtils::setTimeOut([&] { ++b; }, 20);
    TimerUtils::clearTimeOut(first);
    rt().advance(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Clearing a spent or unknown id must leave the counter and later delays untouched, as the
    // third delay then shows.
    TimerUtils::clearTimeOut(second);  // already ran
    TimerUtils::clearTimeOut(12345);   // never handed out
    uint32_t third = TimerUtils::setTimeOut([&] { ++a; }, 5);
    EXPECT_EQ(third, 2u) << "ids are not reused";
    rt().advance(5);
    EXPECT_EQ(a, 1);
}

TEST_F(TimerUtilsTest, ArgumentsListBecomesTheCallsArguments) {
    std::vector<Value> got;
    // The elements of the array value become separate arguments of a function that takes a list.
    TimerUtils::setTimeOut(
        [&](const std::vector<Value>& args) {
            got = args;
            return Value();
        },
        10, Value::array({Value(1), Value(String(u"a"))}));
    // Starts at -1 so that a result of 0 proves the function was called, with a null value giving
    // an empty argument list.
    int noArgs = -1;
    TimerUtils::setTimeOut(
        [&](const std::vector<Value>& args) {
            noArgs = static_cast<int>(args.size());
            return Value();
        },
        10, Value(nullptr));
    rt().advance(10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].asNumber(), 1);
    EXPECT_EQ(got[1].asString(), u"a");
    EXPECT_EQ(noArgs, 0);
}

TEST_F(TimerUtilsTest, ThrowingFunctionLeavesItsIdFiledUntilCleared) {
    // Errors thrown by callbacks are collected in a list here, so the test can go on and count
    // them.
    recordUncaught();
    uint32_t id = TimerUtils::setTimeOut([] { throw platform::Error(u"boom"); }, 10);
    rt().advance(10);
    ASSERT_EQ(uncaught.size(), 1u);
    // The entry is removed only after the function returns normally. After a throw the id still
    // reads as pending although it will not run again, and clearing it is what releases it.
    EXPECT_TRUE(TimerUtils::isPending(id));
    rt().advance(100);
    EXPECT_EQ(uncaught.size(), 1u) << "its timer is spent";
    TimerUtils::clearTimeOut(id);
    EXPECT_FALSE(TimerUtils::isPending(id));
}

TEST_F(TimerUtilsTest, CounterWrapsAtTwoToTheThirtyTwo) {
    // This is the largest 32-bit value, 2^32 - 1, so the id after it is 0.
    TimerUtils::setNextIdForTests(4294967295u);
    int runs = 0;
    EXPECT_EQ(TimerUtils::setTimeOut([&] { ++runs; }, 1), 4294967295u);
    EXPECT_EQ(TimerUtils::setTimeOut([&] { ++runs; }, 1), 0u);
    rt().advance(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerUtilsTest, AfterAWrapAnIdStillPendingIsSkipped) {
    int longOne = 0;
    uint32_t zero = TimerUtils::setTimeOut([&] { ++longOne; }, 1000);
    ASSERT_EQ(zero, 0u);
    // Jumps to the last id while id 0 is still waiting. The next delay takes 4294967295, and the
    // one after wraps to 0, finds it in use and moves on to 1.
    TimerUtils::setNextIdForTests(4294967295u);
    EXPECT_EQ(TimerUtils::setTimeOut([] {}, 1), 4294967295u);
    EXPECT_EQ(TimerUtils::setTimeOut([] {}, 1), 1u);
    rt().advance(1000);
    EXPECT_EQ(longOne, 1) << "the earlier delay under id 0 was not overwritten";
}

TEST_F(TimerUtilsTest, HandlerMaySetAndClearDelays) {
    std::vector<int> order;
    // Captured by reference, because the id is known only after the first delay has been set; by
    // the time the handler runs at 10 ms it holds the real value.
    uint32_t victim = 0;
    TimerUtils::setTimeOut(
        [&] {
            order.push_back(1);
            // Removes a delay due at 20 ms from inside the handler at 10 ms, so 2 is never added,
            // while the delay set on the next line still runs within the same advance.
            TimerUtils::clearTimeOut(victim);
            TimerUtils::setTimeOut([&] { order.push_back(3); }, 0);
        },
        10);
    victim = TimerUtils::setTimeOut([&] { order.push_back(2); }, 20);
    rt().advance(30);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace sdktest
