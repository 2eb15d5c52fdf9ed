/*
 * Starts tweens on a virtual clock and checks the property values and callback counts found after
 * frames at chosen times. A test registers a tween through the static TweenFactory calls, moves
 * time with frameAt, which runs one frame, and then reads the target. Between frames a target
 * changes only through calls that write at once, such as removeTweensOf with end values. The tests
 * share TweenFactory's static state: the registry of running tweens, the pump that is attached
 * while there are any, and the global time factor. Box logs its x and y writes, so that order can
 * be checked as well as values.
 */
#include "pimora/animationUtils/TweenFactory.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "pimora/animationUtils/ease/Back.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/PropertyTableHost.hpp"
#include "tests/sdkcore/SdkFixture.hpp"

namespace sdktest {
namespace {

using pimora::TweenFactory;
using platform::String;
using platform::Value;

// A tween target with a few numeric properties; every write is logged.
class Box : public platform::PropertyTableHost {
public:
    double x() const { return m_x; }
    // Virtual because the table holds &Box::setX: a call through a pointer to a virtual member
    // still picks the override of the actual object.
    virtual void setX(double v) {
        m_x = v;
        writes.push_back(u"x");
    }
    double y() const { return m_y; }
    void setY(double v) {
        m_y = v;
        writes.push_back(u"y");
    }
    double alpha() const { return m_alpha; }
    void setAlpha(double v) { m_alpha = v; }
    double delay() const { return m_delay; }
    void setDelay(double v) { m_delay = v; }

    // Holds x and y writes in call order. setAlpha and setDelay add no entry, so a comparison with
    // this list says nothing about them.
    std::vector<String> writes;
    // Public so that a test can put a value back between rounds without adding to the log. Alpha
    // starts at 1, which gives a tween from 0 a distance to cover.
    double m_x = 0, m_y = 0, m_alpha = 1, m_delay = 0;

protected:
    const platform::PropertyTable& propertyTable() const override {
        // Built on the first call and shared by every Box, derived ones included; that works
        // because the entries hold member pointers and no object. The name "delay" is also a tween
        // option, which one test relies on.
        static const platform::PropertyTable t = platform::PropertyTable()
                                                     .add(u"x", &Box::x, &Box::setX)
                                                     .add(u"y", &Box::y, &Box::setY)
                                                     .add(u"alpha", &Box::alpha, &Box::setAlpha)
                                                     .add(u"delay", &Box::delay, &Box::setDelay);
        return t;
    }
};

// Overrides the x setter: a tween by name must reach it.
class SnappingBox : public Box {
public:
    // Rounds to the nearest ten and hands the result on, so the write is still stored and logged
    // by Box.
    void setX(double v) override { Box::setX(std::round(v / 10) * 10); }
};

// Gives each test a fresh box and the means to step time; frames run only when a test asks for
// one.
class TweenTest : public SdkFixture {
protected:
    // One frame at exactly this time on the virtual clock (ms since start).
    void frameAt(double ms) {
        // Time may stand still but not go back; an equal time runs a second frame at the same
        // instant. A failed ASSERT leaves only this function, so the calling test goes on.
        ASSERT_GE(ms, now());
        rt().virtualClock()->setNow(ms);
        rt().runFrame();
    }
    // Wraps a plain callable as a callback value, dropping the arguments and returning an empty
    // Value. Callables that capture locals by reference must not be called after those locals end.
    Value fn(std::function<void()> f) {
        return Value::function([f = std::move(f)](const std::vector<Value>&) {
            f();
            return Value();
        });
    }
    // The fixture has to own the target, as a tween does not keep it alive.
    std::shared_ptr<Box> box = std::make_shared<Box>();
};

TEST_F(TweenTest, ZeroSecondsReachesTheEndAtTheFirstFrameAMillisecondLater) {
    // Whatever the start time: seconds made of milliseconds are not exact in binary.
    for (const double start : {0.0, 123457.0, 999999.0, 86400001.0}) {
        SCOPED_TRACE(start);
        // A new target for each round, so that x begins at 0 and not at the 100 left by the round
        // before.
        box = std::make_shared<Box>();
        frameAt(start);
        std::vector<std::string> calls;
        TweenFactory::tweenTo(box, 0, Value::object({{u"x", Value(100)},
                                                     {u"onUpdate", fn([&] { calls.push_back("update"); })},
                                                     {u"onComplete", fn([&] { calls.push_back("complete"); })}}));
        // Creating the tween only registers it and attaches the pump. Even with no duration,
        // nothing is written or called before a frame.
        EXPECT_EQ(box->x(), 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(TweenFactory::pumpAttached());
        frameAt(start + 1);
        EXPECT_EQ(box->x(), 100);
        EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete"}));
        EXPECT_TRUE(TweenFactory::noTweensLeft());
        EXPECT_FALSE(TweenFactory::pumpAttached());
    }
}

TEST_F(TweenTest, DelayHoldsTheTargetThenOnStartRunsOnce) {
    int starts = 0;
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"delay", Value(0.5)},
                                                 {u"onStart", fn([&] { ++starts; })}}));
    // With a delay of 500 ms and a duration of 1000 ms, x is (ms - 500) / 10: 1250 gives 75. At
    // exactly 500 the tween has started, so onStart has run although x is still 0.
    const std::pair<double, double> timeline[] = {{100, 0}, {499, 0}, {500, 0}, {1000, 50}, {1250, 75}, {1500, 100}};
    for (const auto& [ms, x] : timeline) {
        frameAt(ms);
        EXPECT_DOUBLE_EQ(box->x(), x) << ms;
        EXPECT_EQ(starts, ms >= 500 ? 1 : 0) << ms;
    }
    EXPECT_TRUE(TweenFactory::noTweensLeftOfObj(box));
}

TEST_F(TweenTest, DelayOfZeroNaNOrNegative) {
    // A delay that is not a number counts as none, so 250 ms give 25. A negative one puts the
    // start in the past: 250 ms plus 500 ms make 750 of 1000, hence 75.
    const std::pair<Value, double> cases[] = {{Value(0), 25}, {Value(String(u"soon")), 25}, {Value(-0.5), 75}};
    double at = 0;
    for (const auto& [delay, x] : cases) {
        box->m_x = 0;
        TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"delay", delay}}));
        // Each tween is created at the time of the previous frame, so every case is measured 250
        // ms after its own start.
        at += 250;
        frameAt(at);
        EXPECT_DOUBLE_EQ(box->x(), x) << platform::toUtf8(delay.toString());
        // Dropped without its end values; otherwise this tween would go on writing x during the
        // next case.
        TweenFactory::removeTweensOf(box, false);
    }
}

TEST_F(TweenTest, FromTweenShowsItsStartOnlyFromTheFirstUpdate) {
    TweenFactory::tweenFrom(box, 1, Value::object({{u"alpha", Value(0)}}));
    EXPECT_EQ(box->alpha(), 1);
    // A frame at the start time has progress 0. This is the write that puts alpha at the given 0,
    // from where it returns to the 1 it had when the tween was made.
    frameAt(0);
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
    frameAt(500);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.5);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
}

TEST_F(TweenTest, PropertiesAreThoseTheTargetHasWrittenLastToFirst) {
    Value vars = Value::object({{u"y", Value(10)}, {u"x", Value(20)}, {u"delay", Value(0.25)},
                                {u"width", Value(5)}, {u"alpha", Value(String(u"half"))}});
    auto tween = TweenFactory::tweenTo(box, 1, vars);
    // Four of the five keys remain, in the order of the option object: y, x, delay, alpha. Box has
    // no width, so that key is skipped without an error.
    ASSERT_EQ(tween->tweenDescs().size(), 4u);
    EXPECT_EQ(tween->tweenDescs()[0].prop, u"y");
    EXPECT_EQ(tween->tweenDescs()[2].prop, u"delay") << "a control key the target has is tweened too";
    // 250 ms of delay and 1000 ms of duration end exactly here. As this is the only frame, each
    // property is written once, x before y although y was named first.
    frameAt(1250);
    EXPECT_EQ(box->writes, (std::vector<String>{u"x", u"y"}));
    EXPECT_DOUBLE_EQ(box->delay(), 0.25);
    EXPECT_TRUE(std::isnan(box->alpha())) << "what the arithmetic gives";
}

TEST_F(TweenTest, LaterTweenOfTheSamePropertyWritesLast) {
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}}));
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(-100)}}));
    // Half way the first tween aims at 50 and the second at -50. The second was registered later
    // and writes later in the frame, so its value stays.
    frameAt(500);
    EXPECT_DOUBLE_EQ(box->x(), -50);
}

TEST_F(TweenTest, SetterOverridesAreReachedByName) {
    auto snapping = std::make_shared<SnappingBox>();
    TweenFactory::tweenTo(snapping, 1, Value::object({{u"x", Value(100)}}));
    // 33.3 reaches the setter and snaps to 30; a write that went round the override would leave
    // 33.3.
    frameAt(333);
    EXPECT_EQ(snapping->x(), 30);
}

TEST_F(TweenTest, RemoveTweensOfWithAndWithoutTheEndValues) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        box->m_x = 0;
        box->m_y = 0;
        int completions = 0, updates = 0;
        frameAt(now() + 1);
        TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"onComplete", fn([&] { ++completions; })}}));
        TweenFactory::tweenTo(box, 2, Value::object({{u"y", Value(50)}, {u"onUpdate", fn([&] { ++updates; })}}));
        // Half of the first tween gives x 50, and a quarter of the second, 500 of 2000 ms, gives y
        // 12.5. Without completion these values stay.
        frameAt(now() + 500);
        const int updatesBefore = updates;
        TweenFactory::removeTweensOf(box, complete);
        EXPECT_TRUE(TweenFactory::noTweensLeftOfObj(box));
        EXPECT_FALSE(TweenFactory::pumpAttached());
        EXPECT_DOUBLE_EQ(box->x(), complete ? 100 : 50);
        EXPECT_DOUBLE_EQ(box->y(), complete ? 50 : 12.5);
        // Far enough to pass both ends. Neither callback runs, so writing the end values on
        // removal does not count as an update or a completion.
        frameAt(now() + 2000);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(updates, updatesBefore);
    }
    // Null is accepted here, unlike in tweenTo: the call must return without throwing.
    TweenFactory::removeTweensOf(nullptr);
}

TEST_F(TweenTest, RemoveAllTweensReachesEveryTarget) {
    auto other = std::make_shared<Box>();
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(10)}}));
    TweenFactory::tweenTo(other, 1, Value::object({{u"y", Value(20)}}));
    // Called without an argument, it writes the end values at once; no frame has run when they are
    // checked.
    TweenFactory::removeAllTweens();
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(other->y(), 20);
    EXPECT_TRUE(TweenFactory::noTweensLeft());
}

TEST_F(TweenTest, OscillationWithThreeLoopsGoesThereBackAndThereAgain) {
    int completions = 0;
    Value vars = Value::object({{u"x", Value(100)}, {u"loop", Value(String(TweenFactory::OSCILLATE))},
                                {u"numLoops", Value(3)}, {u"onComplete", fn([&] { ++completions; })}});
    TweenFactory::tweenTo(box, 1, vars);
    // Passes of one second run 0 to 100, 100 to 0 and 0 to 100. So 1250 is a quarter into the
    // second, giving 75, and 2999 is just short of the third's end. onComplete waits for the last
    // pass.
    const std::pair<double, double> timeline[] = {{500, 50},  {1000, 100}, {1250, 75}, {2000, 0},
                                                  {2500, 50}, {2999, 99.9}, {3000, 100}};
    for (const auto& [ms, x] : timeline) {
        frameAt(ms);
        EXPECT_NEAR(box->x(), x, 1e-9) << ms;
        EXPECT_EQ(completions, ms >= 3000 ? 1 : 0) << ms;
    }
    // The tween counts down in the caller's own option object, from 3 to 0. Whoever uses that
    // object for another tween has to set numLoops again.
    EXPECT_EQ(vars.get(u"numLoops").asNumber(), 0);
    EXPECT_EQ(vars.get(u"x").asNumber(), 100) << "each pass wrote its start back: the last one aims at B";
    frameAt(5000);
    EXPECT_EQ(box->x(), 100);
    EXPECT_TRUE(TweenFactory::noTweensLeft());
}

TEST_F(TweenTest, LoopRestartsFromTheStartAndCompletesEveryPass) {
    std::vector<double> atCompletion;
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"loop", Value(String(TweenFactory::LOOP))},
                                                 {u"onComplete", fn([&] { atCompletion.push_back(box->x()); })}}));
    // At the end of a pass the order is: write 100, call onComplete, put x back to 0. The callback
    // therefore sees 100 while the code after the frame sees 0.
    frameAt(1000);
    EXPECT_EQ(box->x(), 0) << "written back to the start after the pass";
    frameAt(1500);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    frameAt(2000);
    frameAt(3000);
    EXPECT_EQ(atCompletion, (std::vector<double>{100, 100, 100}));
    // Without numLoops there is no last pass, so the tween stays registered.
    EXPECT_FALSE(TweenFactory::noTweensLeft());
}

TEST_F(TweenTest, LoopCountsWithoutALoopOrWithAnotherMode) {
    struct Case {
        const char* name;
        Value vars;
        // How often onComplete is expected. A count of 2 without a loop key still gives one pass
        // but no completion call; a count of 0 or an unknown mode gives one call.
        int completions;
    } cases[] = {
        {"numLoops without loop", Value::object({{u"x", Value(100)}, {u"numLoops", Value(2)}}), 0},
        {"numLoops 0", Value::object({{u"x", Value(100)}, {u"loop", Value(String(u"osc"))}, {u"numLoops", Value(0)}}), 1},
        {"unknown mode", Value::object({{u"x", Value(100)}, {u"loop", Value(String(u"bounce"))}}), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->m_x = 0;
        int completions = 0;
        // Added here because the callback refers to the counter of this round, which is also why
        // the cases are not const.
        c.vars.set(u"onComplete", fn([&] { ++completions; }));
        const double start = now();
        TweenFactory::tweenTo(box, 1, c.vars);
        frameAt(start + 1000);
        // A frame well after the first pass, where a second one would show as a changed x.
        frameAt(start + 2500);
        EXPECT_EQ(box->x(), 100) << "one pass only";
        EXPECT_EQ(completions, c.completions);
        EXPECT_TRUE(TweenFactory::noTweensLeft());
    }
}

TEST_F(TweenTest, CompletionParamsAreTheArguments) {
    std::vector<Value> got;
    TweenFactory::tweenTo(box, 0.1, Value::object({{u"x", Value(1)},
                                                   {u"onCompleteParams", Value::array({Value(7), Value(String(u"s"))})},
                                                   {u"onComplete", Value::function([&](const std::vector<Value>& a) {
                                                        got = a;
                                                        return Value();
                                                    })}}));
    frameAt(100);
    // The array is spread: its two elements arrive as two arguments, not as one array.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].asString(), u"s");
}

TEST_F(TweenTest, GlobalTimeWarpScalesEveryTweenAndIsClamped) {
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}}));
    TweenFactory::setStaticTimeWarp(0.5);
    // Half speed turns 1000 ms into 500 of the 1000 ms needed.
    frameAt(1000);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    TweenFactory::setStaticTimeWarp(0);
    frameAt(1800);
    EXPECT_DOUBLE_EQ(box->x(), 0) << "frozen: the factor scales the whole time since the start";
    // Pairs of the value given and the value kept. The range is 0 to 100, so 150 becomes 100, -3
    // becomes 0 and 42 is unchanged.
    const std::pair<double, double> clamps[] = {{150, 100}, {-3, 0}, {42, 42}};
    for (const auto& [given, stored] : clamps) {
        TweenFactory::setStaticTimeWarp(given);
        EXPECT_EQ(TweenFactory::staticTimeWarp(), stored);
    }
    // Without a duration the factor is set at once; with one it is tweened, as in
    // GlobalFactorTweenRunsOnItsOwnWarpedTime.
    TweenFactory::globalTimewarp(0.25);
    EXPECT_EQ(TweenFactory::staticTimeWarp(), 0.25);
}

TEST_F(TweenTest, TimeFactorSwitchMovesTheTweenBack) {
    auto tween = TweenFactory::tweenTo(box, 2, Value::object({{u"x", Value(100)}}));
    frameAt(1000);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    // The new factor applies to the whole time since the start, not just to what follows: 1000 ms
    // now count as 500 of 2000. The second frame at the same time therefore moves x back from 50
    // to 25.
    tween->setTimeFactor(0.5);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(box->x(), 25);
    tween->setTimeFactor(150);
    EXPECT_EQ(tween->timeFactor(), 100);
    EXPECT_EQ(tween->getNumber(u"timeFactor"), 100) << "reachable by name, for its own factor tween";
}

TEST_F(TweenTest, FactorTweenChangesTheFactorAndIsDiscarded) {
    auto tween = TweenFactory::tweenTo(box, 100, Value::object({{u"x", Value(100)}}));
    // The change is itself a tween, with this tween as its target: from 1 to 0.5 in one second, so
    // 0.75 half way. That is why noTweensLeftOfObj(tween) tells whether it still runs.
    tween->timewarp(0.5, 1);
    frameAt(500);
    EXPECT_DOUBLE_EQ(tween->timeFactor(), 0.75);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(tween->timeFactor(), 0.5);
    EXPECT_TRUE(TweenFactory::noTweensLeftOfObj(tween));
    tween->timewarp(2, 1);
    frameAt(1500);
    tween->timewarp(0.1);  // cancels the running change and sets at once
    EXPECT_EQ(tween->timeFactor(), 0.1);
    EXPECT_TRUE(TweenFactory::noTweensLeftOfObj(tween));
    // The cancelled change would have ended at 2000 ms with a factor of 2; had it survived, it
    // would show here.
    frameAt(3000);
    EXPECT_EQ(tween->timeFactor(), 0.1);
}

TEST_F(TweenTest, GlobalFactorTweenRunsOnItsOwnWarpedTime) {
    TweenFactory::globalTimewarp(2, 1);
    EXPECT_FALSE(TweenFactory::noTweensLeft());
    // Steps are small because the factor written in one frame speeds up the next. The first step
    // gives 1.1, so 200 ms then count as 220.
    for (double ms = 100; ms <= 1000 && !TweenFactory::noTweensLeft(); ms += 100) frameAt(ms);
    EXPECT_TRUE(TweenFactory::noTweensLeft()) << "speeding itself up, it ends before its second";
    EXPECT_EQ(TweenFactory::staticTimeWarp(), 2);
}

TEST_F(TweenTest, PauseKeepsTheRemainingDelayOrProgress) {
    auto delayed = TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"delay", Value(0.5)}}));
    frameAt(200);
    // 200 of the 500 ms of delay are used, so 300 remain. Pausing takes the tween out of the
    // registry, and with nothing left the pump stops.
    delayed->pause();
    EXPECT_TRUE(TweenFactory::noTweensLeftOfObj(box));
    EXPECT_FALSE(TweenFactory::pumpAttached());
    // Only the clock moves. After the resume at 1000 the remaining delay ends at 1300: x is still
    // 0 at 1299 and half way at 1800.
    rt().virtualClock()->setNow(1000);
    delayed->resume();
    frameAt(1299);
    EXPECT_EQ(box->x(), 0);
    frameAt(1800);
    EXPECT_DOUBLE_EQ(box->x(), 50);

    auto other = std::make_shared<Box>();
    auto running = TweenFactory::tweenTo(other, 1, Value::object({{u"x", Value(100)}}));
    const double t0 = now();
    frameAt(t0 + 400);
    running->pause();
    TweenFactory::removeTweensOf(other, true);
    EXPECT_DOUBLE_EQ(other->x(), 40) << "a paused tween is not touched";
    rt().virtualClock()->setNow(t0 + 5000);
    // The 400 ms already played are kept and the pause is not counted, so x is 40 at this instant
    // and 50 after another 100 ms.
    running->resume();
    frameAt(t0 + 5000);
    EXPECT_NEAR(other->x(), 40, 1e-9);
    frameAt(t0 + 5100);
    EXPECT_NEAR(other->x(), 50, 1e-9);
}

TEST_F(TweenTest, EasesFromTheOptionObject) {
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)}, {u"ease", pimora::Ease::of(&pimora::Back::easeOut)}}));
    std::vector<double> seen;
    auto other = std::make_shared<Box>();
    TweenFactory::tweenTo(other, 2,
                          Value::object({{u"y", Value(10)},
                                         {u"ease", Value::function([&](const std::vector<Value>& a) {
                                              for (const Value& v : a) seen.push_back(v.asNumber());
                                              return Value(0.3);
                                          })}}));
    frameAt(500);
    // A linear tween would be at 50 here.
    EXPECT_NEAR(box->x(), 91.25, 1e-9);
    // A custom ease receives the elapsed seconds, 0, 1 and the duration in seconds. Its result is
    // the fraction of the distance, so 0.3 of 10 gives 3.
    EXPECT_EQ(seen, (std::vector<double>{0.5, 0, 1, 2}));
    EXPECT_DOUBLE_EQ(other->y(), 3);
}

TEST_F(TweenTest, StartErrorsAreDroppedUpdateErrorsEndTheFrame) {
    recordUncaught();
    auto later = std::make_shared<Box>();
    TweenFactory::tweenTo(box, 1, Value::object({{u"x", Value(100)},
                                                 {u"onStart", fn([] { throw platform::Error(u"start"); })},
                                                 {u"onUpdate", fn([] { throw platform::Error(u"update"); })}}));
    TweenFactory::tweenTo(later, 1, Value::object({{u"x", Value(100)}}));
    frameAt(500);
    EXPECT_DOUBLE_EQ(box->x(), 50) << "moved despite its onStart";
    // Just one error gets out of the frame, the one from onUpdate; the one from onStart is
    // swallowed. The second tween was registered later and so had no turn.
    ASSERT_EQ(uncaught.size(), 1u);
    EXPECT_EQ(later->x(), 0) << "the rest of that frame was skipped";
}

TEST_F(TweenTest, NullTargetIsRefused) {
    try {
        TweenFactory::tweenTo(nullptr, 1, Value::object());
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message, u"Cant tween a null object");
    }
    // The refusal comes before anything is registered, so the pump is not attached.
    EXPECT_FALSE(TweenFactory::pumpAttached());
}

TEST_F(TweenTest, TweenOfAReleasedTargetGoesAwayQuietly) {
    int calls = 0;
    auto gone = std::make_shared<Box>();
    std::weak_ptr<Box> weak = gone;
    TweenFactory::tweenTo(gone, 1, Value::object({{u"x", Value(1)}, {u"onUpdate", fn([&] { ++calls; })}}));
    // Releases the only owner. The update callback captures just the counter, so nothing in the
    // options holds the target.
    gone.reset();
    EXPECT_TRUE(weak.expired()) << "the registry does not keep its targets";
    // This frame finds the target gone, drops the tween without calling its callbacks and detaches
    // the pump.
    frameAt(500);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(TweenFactory::noTweensLeft());
    EXPECT_FALSE(TweenFactory::pumpAttached());
}

TEST_F(TweenTest, CallbacksMayStartAndRemoveTweens) {
    auto other = std::make_shared<Box>();
    TweenFactory::tweenTo(box, 0.5, Value::object({{u"x", Value(10)}, {u"onComplete", fn([&] {
                                                        // Both calls change the registry while the frame is
                                                        // still walking it, and the second removes the very
                                                        // tween whose callback is running.
                                                        TweenFactory::tweenTo(other, 0.5, Value::object({{u"y", Value(4)}}));
                                                        TweenFactory::removeTweensOf(box);
                                                    })}}));
    frameAt(500);
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(other->y(), 0) << "joined during the frame";
    // The new tween starts at 500 ms, so 250 of its 500 ms have passed and y is half of 4.
    frameAt(750);
    EXPECT_DOUBLE_EQ(other->y(), 2);
    frameAt(1000);
    EXPECT_TRUE(TweenFactory::noTweensLeft());
    EXPECT_FALSE(TweenFactory::pumpAttached());
}

}  // namespace
}  // namespace sdktest
