#include "pimora/animator/Animator.hpp"

#include <gtest/gtest.h>

#include "pimora/animator/events/AnimatorEvent.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/PropertyTableHost.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::Animator;
using pimora::AnimatorEvent;
using pimora::IAdvanceable;
using pimora::ITimeManageable;
using platform::Value;

class AnimatorTest : public SdkFixture {};

// Finishes (returns false) on the given call; 0 never.
struct Stepper : IAdvanceable {
    explicit Stepper(int finishOn = 0) : finishOn(finishOn) {}
    int finishOn;
    int calls = 0;
    // Runs inside the step, after the call is counted and before the result is returned, so a test
    // can change the registry or throw in the middle of a pass.
    std::function<void()> during;
    bool advance() override {
        ++calls;
        if (during) during();
        // With `finishOn` 3, calls 1 and 2 return true and call 3 returns false.
        return finishOn == 0 || calls < finishOn;
    }
};

// Records each time step it is given. It is also an event dispatcher, so it can hear about its own
// removal.
struct Timed : platform::EventDispatcher, ITimeManageable {
    bool autoHandle = true;
    bool keepGoing = true;
    std::vector<double> steps;
    // Adds nothing to `steps`, so a recorded step proves that the animator chose `advanceTime`
    // over this method.
    bool advance() override { return true; }
    bool advanceTime(double passedTime) override {
        steps.push_back(passedTime);
        return keepGoing;
    }
    bool autoHandleAnimator() const override { return autoHandle; }
};

TEST_F(AnimatorTest, FinishedStepperIsDroppedAndThePumpStops) {
    auto s = std::make_shared<Stepper>(3);
    Animator::submitAnimation(s);
    // Submitting the same object again must not register it twice; otherwise it would be stepped
    // twice per frame and the call counts below would be off.
    Animator::submitAnimation(s);
    EXPECT_EQ(Animator::countKeys(), 1);
    EXPECT_TRUE(Animator::pumpRunning());
    frames(2);
    EXPECT_EQ(s->calls, 2);
    EXPECT_TRUE(Animator::isRegistered(s.get()));
    // The third call returns false, and both the removal and the stop of the pump happen within
    // that same frame.
    frames(1);
    EXPECT_EQ(s->calls, 3);
    EXPECT_EQ(Animator::countKeys(), 0);
    EXPECT_FALSE(Animator::pumpRunning());
    frames(3);
    EXPECT_EQ(s->calls, 3);
}

TEST_F(AnimatorTest, TimedAnimationsGetAFixedStepWhateverTheFrameTime) {
    auto t = std::make_shared<Timed>();
    Animator::submitAnimation(t);
    rt().runFrame();
    rt().advance(200);  // a long gap: several frames
    rt().runFrame();
    Animator::setTimeFactor(3);  // stored only
    rt().runFrame();
    ASSERT_GE(t->steps.size(), 3u);
    // Neither the 200 ms gap nor the time factor of 3 changes the step, which stays at one
    // thirtieth of a second.
    for (double step : t->steps) EXPECT_DOUBLE_EQ(step, 1.0 / 30.0);
}

TEST_F(AnimatorTest, TimedAnimationStaysWhenItHandlesItself) {
    auto t = std::make_shared<Timed>();
    // A false result normally ends an animation. With `autoHandle` off, the animator ignores that
    // result, so it is stepped in all three frames and stays registered.
    t->keepGoing = false;
    t->autoHandle = false;
    Animator::submitAnimation(t);
    frames(3);
    EXPECT_EQ(t->steps.size(), 3u);
    EXPECT_TRUE(Animator::isRegistered(t.get()));
    t->autoHandle = true;
    int removedEvents = 0;
    t->addEventListener(AnimatorEvent::REMOVED_FROM_ANIMATOR, [&](platform::Event& e) {
        ++removedEvents;
        // Both sides are compared as `IAdvanceable` pointers, because an object with several bases
        // can have a different address for each.
        EXPECT_EQ(static_cast<AnimatorEvent&>(e).animation.get(), static_cast<IAdvanceable*>(t.get()));
    });
    frames(1);
    EXPECT_FALSE(Animator::isRegistered(t.get()));
    EXPECT_EQ(removedEvents, 1);
}

TEST_F(AnimatorTest, RemovalTellsAListeningDispatcherFirst) {
    auto t = std::make_shared<Timed>();
    auto quiet = std::make_shared<Timed>();
    EXPECT_FALSE(Animator::removeAnimation(t)) << "not registered";
    Animator::submitAnimation(t);
    Animator::submitAnimation(quiet);
    bool registeredDuringEvent = false;
    t->addEventListener(AnimatorEvent::REMOVED_FROM_ANIMATOR,
                        [&](platform::Event& e) {
                            // The listener looks while the event is being sent: the animation is
                            // still registered, so the event comes before the removal.
                            registeredDuringEvent = Animator::isRegistered(t.get());
                            EXPECT_FALSE(e.bubbles());
                            EXPECT_FALSE(e.cancelable());
                        });
    EXPECT_TRUE(Animator::removeAnimation(t));
    EXPECT_TRUE(registeredDuringEvent);
    EXPECT_FALSE(Animator::removeAnimation(t));
    // Removal works the same without a listener; the event isn't needed for it to succeed.
    EXPECT_TRUE(Animator::removeAnimation(quiet));
    EXPECT_EQ(Animator::countKeys(), 0);
    EXPECT_TRUE(Animator::pumpRunning()) << "the pump stops at the end of the next pass";
    frames(1);
    EXPECT_FALSE(Animator::pumpRunning());
}

TEST_F(AnimatorTest, WorldClockIsDrivenWithMinusOneForEver) {
    // An object without an `advanceTime` function, and a plain number, are both ignored without an
    // error and don't start the pump.
    Animator::submitWorldClock(Value::object({{u"speed", Value(2)}}));
    EXPECT_EQ(Animator::countKeys(), 0);
    EXPECT_FALSE(Animator::pumpRunning());
    Animator::submitWorldClock(Value(3));
    EXPECT_EQ(Animator::countKeys(), 0);

    std::vector<double> calls;
    Value clock = Value::object({{u"advanceTime", Value::function([&](const std::vector<Value>& args) {
                                      calls.push_back(args.at(0).asNumber());
                                      return Value();
                                  })}});
    Animator::submitWorldClock(clock);
    EXPECT_EQ(Animator::countKeys(), 1);
    frames(4);
    EXPECT_EQ(calls, (std::vector<double>{-1, -1, -1, -1}));
    EXPECT_TRUE(Animator::pumpRunning());

    // Implements no animator interface. A member named `advanceTime` that takes a double is enough
    // to be accepted as a clock.
    struct Juggler {
        std::vector<double> got;
        void advanceTime(double t) { got.push_back(t); }
    };
    auto juggler = std::make_shared<Juggler>();
    Animator::submitWorldClock(juggler);
    frames(2);
    EXPECT_EQ(juggler->got, (std::vector<double>{-1, -1}));
}

TEST_F(AnimatorTest, TimeFactorIsKeptInItsRange) {
    // The limits are 0.1 and 200: 500 is cut to 200, while 0 and -4 are raised to 0.1. The limits
    // themselves pass unchanged.
    const std::pair<double, double> cases[] = {{500, 200}, {0, 0.1}, {-4, 0.1}, {5, 5}, {200, 200}, {0.1, 0.1}};
    for (const auto& [given, stored] : cases) {
        Animator::setTimeFactor(given);
        EXPECT_DOUBLE_EQ(Animator::timeFactor(), stored) << given;
    }
}

TEST_F(AnimatorTest, StepsMayRemoveAnimationsAndLateComersWaitAFrame) {
    auto a = std::make_shared<Stepper>();
    auto b = std::make_shared<Stepper>();
    auto late = std::make_shared<Stepper>();
    // Changes the registry from inside a pass. `b` was submitted after `a`, so it is removed while
    // its turn is still to come.
    a->during = [&] {
        Animator::removeAnimation(b);
        Animator::submitAnimation(late);
    };
    Animator::submitAnimation(a);
    Animator::submitAnimation(b);
    frames(1);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0) << "removed before its turn";
    EXPECT_EQ(late->calls, 0) << "joined during the pass";
    // Now `a` removes itself during its own step. Its step still returns true, and that must not
    // put it back.
    a->during = [&] { Animator::removeAnimation(a); };
    frames(1);
    EXPECT_EQ(late->calls, 1);
    EXPECT_FALSE(Animator::isRegistered(a.get()));
}

TEST_F(AnimatorTest, StepErrorsLeaveTheFrameAndSkipTheRest) {
    // Has to come before the frame, so that the error thrown in the step is collected in
    // `uncaught`.
    recordUncaught();
    auto bad = std::make_shared<Stepper>();
    auto after = std::make_shared<Stepper>();
    bad->during = [] { throw platform::Error(u"step failed"); };
    Animator::submitAnimation(bad);
    Animator::submitAnimation(after);
    frames(1);
    EXPECT_EQ(uncaught.size(), 1u);
    // `after` was registered behind the failing animation, so the error ended the pass before its
    // turn.
    EXPECT_EQ(after->calls, 0);
}

// An animation that publishes an "ID" property, as the GUI elements do.
struct NamedStepper : Stepper, platform::PropertyTableHost {
    platform::String id = u"sheet1";
    const platform::String& ID() const { return id; }

protected:
    const platform::PropertyTable& propertyTable() const override {
        // Built once and shared by all instances, since it describes the class and not one
        // object's value.
        static const platform::PropertyTable t = platform::PropertyTable().add(u"ID", &NamedStepper::ID);
        return t;
    }
};

TEST_F(AnimatorTest, StatsCountsAndNamesTheIdentifiable) {
    Animator::submitAnimation(std::make_shared<NamedStepper>());
    Animator::submitAnimation(std::make_shared<Stepper>());
    Animator::stats();
    ASSERT_EQ(traced.size(), 1u);
    // Both animations are counted, but only the one with an ID property is listed; the plain
    // stepper adds no empty line.
    EXPECT_EQ(traced[0], u"Number of active animations: 2.\n Names of identifiable:\nsheet1\n");
}

}  // namespace
}  // namespace sdktest
