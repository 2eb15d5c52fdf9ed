/*
 * Checks the runtime's main loop in virtual time: what a turn runs and in which order, when frames
 * fall, and how broadcasts, pumps, runUntil and run behave. The tests register callbacks that
 * write to local lists or counters, move the loop with calls such as advance, stepFrame, runOnce
 * or drain, and compare what was collected. Because the clock is virtual, the expected times can
 * be worked out from the frame rate and the delays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

class FrameLoopTest : public testsupport::RuntimeFixture {};

TEST_F(FrameLoopTest, FramesAndTimersInterleaveInVirtualTime) {
    struct Tick {
        char kind;  // 'F' frame, 'T' timer
        double at;
        bool operator==(const Tick&) const = default;
    };
    std::vector<Tick> ticks;
    EventDispatcher d;
    d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ticks.push_back({'F', now()}); });
    rt().setInterval(100, [&] { ticks.push_back({'T', now()}); });
    rt().advance(1000);

    // The definition: frame k at k * 1000 / 30 ms, timer j at j * 100 ms; a timer due with a
    // frame runs first (timers come before the frame within a turn).
    std::vector<Tick> expected;
    // Merges the two schedules by time. Frame 3 and timer 1 both fall at 100 ms, and <= puts the
    // timer first. A finished schedule counts as 1e9, later than any real entry, so the other one
    // runs out by itself.
    int k = 1, j = 1;
    while (k <= 30 || j <= 10) {
        const double frame = k <= 30 ? k * 1000.0 / 30 : 1e9;
        const double timer = j <= 10 ? j * 100.0 : 1e9;
        if (timer <= frame)
            expected.push_back({'T', timer}), ++j;
        else
            expected.push_back({'F', frame}), ++k;
    }
    ASSERT_EQ(ticks.size(), expected.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].kind, expected[i].kind) << i;
        EXPECT_DOUBLE_EQ(ticks[i].at, expected[i].at) << i;
    }
    EXPECT_EQ(rt().frameCount(), 30u);
    EXPECT_EQ(now(), 1000);
}

TEST_F(FrameLoopTest, StepFrameAndFrameRate) {
    rt().stepFrame();
    EXPECT_EQ(rt().frameCount(), 1u);
    EXPECT_DOUBLE_EQ(now(), 1000.0 / 30);
    rt().setFrameRate(10);
    rt().stepFrame();
    EXPECT_DOUBLE_EQ(now(), 1000.0 / 30 + 100);
    // Frame 2 ran at 133.33 ms, so this ends at 1183.33 and covers the frames from 233.33 to
    // 1133.33: ten more, twelve in all.
    rt().advance(1050);
    EXPECT_EQ(rt().frameCount(), 12u);
    rt().setFrameRate(std::nan(""));  // ignored
    EXPECT_EQ(rt().frameRate(), 10);
}

TEST_F(FrameLoopTest, TurnOrder) {
    std::vector<std::string> order;
    EventDispatcher d;
    d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { order.push_back("frame"); });
    uint64_t hook = rt().addRenderHook([&] { order.push_back("render"); });
    rt().post([&] { order.push_back("posted"); });
    rt().setTimeout(0, [&] { order.push_back("timer"); });
    rt().postInput([&] { order.push_back("input"); });
    // With the clock at the frame's due time, everything registered above is ready for the single
    // turn below, so the order seen comes from the loop and not from the order of registration.
    rt().virtualClock()->setNow(rt().nextFrameTime());
    rt().runOnce();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "posted", "frame", "render"}));
    rt().removeRenderHook(hook);
    order.clear();
    // The timeout, the post and the input ran once and the hook is gone, which leaves only the
    // frame listener.
    rt().stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"frame"}));
}

TEST_F(FrameLoopTest, PostedWorkRunsLaterNeverInside) {
    int runs = 0;
    rt().post([&] {
        ++runs;
        rt().post([&] { ++runs; });
    });
    EXPECT_EQ(runs, 0);
    // The inner post is queued while this turn runs, so it waits for a later one, which drain
    // supplies.
    rt().runOnce();
    EXPECT_EQ(runs, 1);
    rt().drain();
    EXPECT_EQ(runs, 2);
}

TEST_F(FrameLoopTest, EnterFrameReachesSubscribersInOrderUntilTheyLeave) {
    std::vector<std::string> order;
    auto a = std::make_unique<EventDispatcher>();
    auto b = std::make_unique<EventDispatcher>();
    auto c = std::make_unique<EventDispatcher>();
    // Kept in a variable because removal has to name the same listener that was added.
    Listener onB([&](Event& e) {
        order.push_back("b");
        EXPECT_EQ(e.target(), b.get());
    });
    a->addEventListener(EventType::ENTER_FRAME, [&](Event&) {
        order.push_back("a");
        // Destroying c in mid-broadcast must also unsubscribe it, or the loop would go on to a
        // dead object.
        c.reset();  // a later subscriber goes away during the frame
    });
    b->addEventListener(EventType::ENTER_FRAME, onB, false, 99);  // priority is per dispatcher
    c->addEventListener(EventType::ENTER_FRAME, [&](Event&) { order.push_back("c"); });
    rt().stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

    order.clear();
    b->removeEventListener(EventType::ENTER_FRAME, onB);
    rt().stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));

    order.clear();
    b->addEventListener(EventType::ENTER_FRAME, onB);  // subscribes again, now after a
    a.reset();
    rt().stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
}

TEST_F(FrameLoopTest, ExpiredBoundListenerIsDropped) {
    struct Animated : EventDispatcher {
        int* frames = nullptr;
        void onFrame(Event&) { ++*frames; }
    };
    int frames = 0;
    EventDispatcher stage;
    auto anim = std::make_shared<Animated>();
    anim->frames = &frames;
    // The binding does not keep anim alive. Once the object is gone, a frame must skip the call
    // and drop the listener; the counter lives outside the object so it can still be read.
    stage.addEventListener(EventType::ENTER_FRAME, bind(anim.get(), &Animated::onFrame));
    rt().stepFrame();
    EXPECT_EQ(frames, 1);
    anim.reset();
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(stage.hasEventListener(EventType::ENTER_FRAME));
}

TEST_F(FrameLoopTest, AddingAgainAfterARuntimeResetSubscribesAgain) {
    int frames = 0;
    EventDispatcher d;
    d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++frames; });
    Runtime::resetForTests();  // the new runtime knows nothing of d
    rt().stepFrame();
    EXPECT_EQ(frames, 0);
    d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++frames; });
    rt().stepFrame();
    // The first listener never left d, so one frame after subscribing again calls both.
    EXPECT_EQ(frames, 2);
}

TEST_F(FrameLoopTest, ActivateBroadcast) {
    int heard = 0;
    {
        EventDispatcher d;
        d.addEventListener(EventType::ACTIVATE, [&](Event& e) {
            ++heard;
            EXPECT_EQ(e.eventPhase(), EventPhase::AtTarget);
        });
        rt().broadcast(EventType::ACTIVATE);
        rt().broadcast(EventType::DEACTIVATE);
    }
    rt().broadcast(EventType::ACTIVATE);  // the dispatcher is gone and unsubscribed
    EXPECT_EQ(heard, 1);
}

// A pump that has work in flight for a number of polls, then delivers it.
class FakePump : public IoPump {
public:
    explicit FakePump(int polls) : m_left(polls) {}
    void pump(double waitMs) override {
        waits.push_back(waitMs);
        // The poll that brings m_left to zero only posts the delivery, so busy() is already false
        // while delivered still waits for the loop to run posted work.
        if (m_left > 0 && --m_left == 0) Runtime::instance().post([this] { delivered = true; });
    }
    bool busy() const override { return m_left > 0; }
    std::vector<double> waits;
    bool delivered = false;

private:
    int m_left;
};

TEST_F(FrameLoopTest, PumpsRunEachTurnAndRunUntilWaitsForThem) {
    FakePump pump(20);
    rt().addPump(&pump);
    rt().addPump(&pump);  // once only
    rt().runOnce();
    EXPECT_EQ(pump.waits.size(), 1u);
    // One of the 20 polls is used, so the loop must keep pumping through the other 19 and then run
    // the posted delivery.
    EXPECT_TRUE(rt().runUntil([&] { return pump.delivered; }, 60000, 10000));
    EXPECT_LT(now(), 60000);
    EXPECT_GT(*std::max_element(pump.waits.begin(), pump.waits.end()), 0);  // it was given time to wait
    rt().removePump(&pump);
    const size_t polls = pump.waits.size();
    rt().runOnce();
    EXPECT_EQ(pump.waits.size(), polls);
}

TEST_F(FrameLoopTest, RunUntilGivesUpAfterMaxVirtualTime) {
    EXPECT_FALSE(rt().runUntil([] { return false; }, 500));
    EXPECT_DOUBLE_EQ(now(), 500);
    bool late = false;
    // Due at 500 + 2000 = 2500 ms; the checks below accept a stop from there up to 2533.33, one
    // frame later.
    const double due = now() + 2000;
    rt().setTimeout(2000, [&] { late = true; });
    EXPECT_TRUE(rt().runUntil([&] { return late; }));
    EXPECT_GE(now(), due);
    EXPECT_LE(now(), due + 1000.0 / 30);  // stops at the frame step that saw it
}

TEST_F(FrameLoopTest, RunStopsWhenAsked) {
    int frames = 0;
    EventDispatcher d;
    d.addEventListener(EventType::ENTER_FRAME, [&](Event&) {
        if (++frames == 5) rt().stop();
    });
    rt().run();
    EXPECT_EQ(frames, 5);
    // The request is used up by the run it ended.
    EXPECT_FALSE(rt().stopRequested());
}

}  // namespace
