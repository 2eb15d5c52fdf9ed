/*
 * Checks the easing curves, called with time, start, change and duration. Fixed points pin the
 * shape of the curves on the unit range, and a second test shows that other starts, changes and
 * durations only stretch that shape. The rest covers the overshoot of Back, the joints of Bounce,
 * and the wrapping of a curve in a platform Value from which the native pointer can be got back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/animationUtils/ease/Back.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/animationUtils/ease/Cubic.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "pimora/animationUtils/ease/Linear.hpp"
#include "pimora/animationUtils/ease/Strong.hpp"

namespace sdktest {
namespace {

using namespace pimora;

// Pairs a curve with a label, since a function pointer alone would not tell which curve failed.
struct Named {
    const char* name;
    EaseFunction fn;
};

// Back also has forms with a fifth argument; the EaseFunction type of the field selects the ones
// with four.
const Named kAll[] = {
    {"Linear.easeNone", &Linear::easeNone}, {"Linear.easeIn", &Linear::easeIn},
    {"Linear.easeOut", &Linear::easeOut},   {"Linear.easeInOut", &Linear::easeInOut},
    {"Strong.easeIn", &Strong::easeIn},     {"Strong.easeOut", &Strong::easeOut},
    {"Strong.easeInOut", &Strong::easeInOut}, {"Back.easeIn", &Back::easeIn},
    {"Back.easeOut", &Back::easeOut},       {"Back.easeInOut", &Back::easeInOut},
    {"Bounce.easeIn", &Bounce::easeIn},     {"Bounce.easeOut", &Bounce::easeOut},
    {"Bounce.easeInOut", &Bounce::easeInOut}, {"Cubic.easeIn", &Cubic::easeIn},
    {"Cubic.easeOut", &Cubic::easeOut},     {"Cubic.easeInOut", &Cubic::easeInOut},
};

// Values worked out by hand from the closed forms at t/d = 0.25, 0.5, 0.75 (b = 0, c = 1).
TEST(Ease, ValuesAtChosenTimes) {
    // The in-out curves are sampled once in each half. They are symmetric about the middle, so the
    // two results add up to 1, as with 0.0625 and 0.9375 for Cubic.
    struct Case {
        const char* name;
        EaseFunction fn;
        double t, expected;
    } cases[] = {
        {"Strong.easeIn", &Strong::easeIn, 0.5, 0.03125},          // 0.5^5
        {"Strong.easeOut", &Strong::easeOut, 0.5, 0.96875},        // 1 - 0.5^5
        {"Strong.easeInOut", &Strong::easeInOut, 0.25, 0.015625},  // 0.5 * 0.5^5
        {"Strong.easeInOut", &Strong::easeInOut, 0.75, 0.984375},  // 0.5 * (2 - 0.5^5)
        {"Back.easeIn", &Back::easeIn, 0.5, -0.5},                 // 0.25 * (6 * 0.5 - 5)
        {"Back.easeOut", &Back::easeOut, 0.5, 0.9125},             // 0.25 * (1.3 * -0.5 + 0.3) + 1
        {"Back.easeInOut", &Back::easeInOut, 0.25, -0.2234375},    // s' = 4.575: 0.125 * (5.575 * 0.5 - 4.575)
        {"Back.easeInOut", &Back::easeInOut, 0.75, 1.2234375},     // mirror image
        {"Bounce.easeOut", &Bounce::easeOut, 0.2, 0.3025},         // 7.5625 * 0.04
        {"Bounce.easeOut", &Bounce::easeOut, 0.5, 0.765625},       // 7.5625 / 484 + 0.75
        {"Bounce.easeOut", &Bounce::easeOut, 0.8, 0.94},           // 7.5625 * (0.2 / 11)^2 + 0.9375
        {"Bounce.easeOut", &Bounce::easeOut, 0.95, 0.98453125},    // 7.5625 * (0.05 / 11)^2 + 0.984375
        {"Bounce.easeIn", &Bounce::easeIn, 0.5, 0.234375},         // 1 - easeOut(0.5)
        {"Bounce.easeInOut", &Bounce::easeInOut, 0.25, 0.1171875}, // easeIn(0.5) / 2
        {"Bounce.easeInOut", &Bounce::easeInOut, 0.75, 0.8828125}, // easeOut(0.5) / 2 + 0.5
        {"Cubic.easeIn", &Cubic::easeIn, 0.5, 0.125},
        {"Cubic.easeOut", &Cubic::easeOut, 0.5, 0.875},
        {"Cubic.easeInOut", &Cubic::easeInOut, 0.25, 0.0625},
        {"Cubic.easeInOut", &Cubic::easeInOut, 0.75, 0.9375},
        {"Linear.easeInOut", &Linear::easeInOut, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(c.fn(c.t, 0, 1, 1), c.expected, 1e-12);
    }
}

TEST(Ease, StartChangeAndDurationScaleTheUnitCurve) {
    // The times lie on both sides of the half and at it, and they reach all four pieces of Bounce,
    // with 0.3, 0.45, 0.9 and 1 for example.
    const double times[] = {0, 0.1, 0.3, 0.45, 0.5, 0.62, 0.9, 1};
    for (const Named& e : kAll) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(e.fn(0, 7, -3, 2.5), 7, 1e-12);
        EXPECT_NEAR(e.fn(2.5, 7, -3, 2.5), 4, 1e-12);
        // A curve must be linear in start and change and depend on time only through t / d.
        // Cubic.easeIn at half time gives 7 - 3 * 0.125 = 6.625. Scaling the time brings some
        // rounding, hence the wider tolerance.
        for (double u : times) EXPECT_NEAR(e.fn(u * 2.5, 7, -3, 2.5), 7 - 3 * e.fn(u, 0, 1, 1), 1e-9);
    }
}

TEST(Ease, BackTakesAnOvershootAndDefaultsToItsOwn) {
    // The default overshoot differs per curve, 5 for in, 0.3 for out and 3 for in-out, so one
    // shared constant cannot replace them.
    EXPECT_DOUBLE_EQ(Back::easeIn(0.5, 0, 1, 1), Back::easeIn(0.5, 0, 1, 1, 5));
    EXPECT_DOUBLE_EQ(Back::easeOut(0.5, 0, 1, 1), Back::easeOut(0.5, 0, 1, 1, 0.3));
    EXPECT_DOUBLE_EQ(Back::easeInOut(0.3, 0, 1, 1), Back::easeInOut(0.3, 0, 1, 1, 3));
    // With the published 1.70158 the in-ease dips to about -0.0877 at the half.
    EXPECT_NEAR(Back::easeIn(0.5, 0, 1, 1, 1.70158), 0.25 * (2.70158 * 0.5 - 1.70158), 1e-12);
    // power is one less than the exponent of the curve: Strong rises with the fifth power and
    // Linear with the first.
    EXPECT_EQ(Strong::power, 4);
    EXPECT_EQ(Linear::power, 0);
}

TEST(Ease, BounceBreakpointsAreContinuous) {
    // The joints are 4/11, 8/11 and 10/11, where one parabola ends and the next begins. Both meet
    // at 1: for the first, 7.5625 * (4/11)^2 = 1.
    for (double edge : {0.36363636363636365, 0.7272727272727273, 0.9090909090909091}) {
        EXPECT_NEAR(Bounce::easeOut(edge - 1e-9, 0, 1, 1), Bounce::easeOut(edge + 1e-9, 0, 1, 1), 1e-6);
        EXPECT_NEAR(Bounce::easeOut(edge, 0, 1, 1), 1, 1e-12);
    }
}

TEST(Ease, ValuesKeepTheirNativeFunction) {
    // Wrapping the same function twice gives values that compare equal, and the wrapped value can
    // still be called: 4 * 0.25^3 = 0.0625.
    platform::Value cubic = Ease::of(&Cubic::easeInOut);
    EXPECT_TRUE(cubic.isFunction());
    EXPECT_TRUE(cubic.strictEquals(Ease::of(&Cubic::easeInOut)));
    EXPECT_EQ(Ease::nativeOf(cubic), &Cubic::easeInOut);
    EXPECT_EQ(cubic.call({0.25, 0.0, 1.0, 1.0}).asNumber(), 0.0625);
    platform::Value back = Ease::of(&Back::easeOut);
    EXPECT_EQ(Ease::nativeOf(back), static_cast<EaseFunction>(&Back::easeOut));
    // A function value not made by Ease::of has no native pointer behind it. nativeOf then returns
    // null, as it does for a number, so callers need another path for such values.
    platform::Value other = platform::Value::function([](const std::vector<platform::Value>&) { return platform::Value(0.5); });
    EXPECT_EQ(Ease::nativeOf(other), nullptr);
    EXPECT_EQ(Ease::nativeOf(platform::Value(1)), nullptr);
}

}  // namespace
}  // namespace sdktest
