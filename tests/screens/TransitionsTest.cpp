/*
 * Checks how transition names become objects and how those objects move, fade or swing a target
 * over time. Factory tests cover the lookup for the display tree and for the GPU layer. Motion
 * tests start `In` or `Out`, step a virtual clock and compare the animated property with the
 * easing formula at the start, part-way and at the end. One table of motions serves both layers,
 * while Skew, which first waits and then rotates, has tests of its own. Expected positions derive
 * from the 750 x 1334 stage set up before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pimora/animationUtils/ease/Back.hpp"
#include "pimora/animationUtils/ease/Bounce.hpp"
#include "pimora/animationUtils/ease/Cubic.hpp"
#include "pimora/animationUtils/ease/Linear.hpp"
#include "pimora/guiModule/gpu/screens/transitions/BounceDown3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/BounceLeft3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/BounceRight3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/Fade3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepDown3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepLeft3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepRight3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepUp3D.hpp"
#include "pimora/guiModule/screens/ScreensSettings.hpp"
#include "pimora/guiModule/screens/transitions/BounceDown.hpp"
#include "pimora/guiModule/screens/transitions/BounceLeft.hpp"
#include "pimora/guiModule/screens/transitions/BounceRight.hpp"
#include "pimora/guiModule/screens/transitions/Fade.hpp"
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "pimora/guiModule/screens/transitions/Skew.hpp"
#include "pimora/guiModule/screens/transitions/SweepDown.hpp"
#include "pimora/guiModule/screens/transitions/SweepLeft.hpp"
#include "pimora/guiModule/screens/transitions/SweepRight.hpp"
#include "pimora/guiModule/screens/transitions/SweepUp.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

// Gives each test a new sprite on a 750 x 1334 stage. The base `SetUp` runs first because
// `initGui` and the sprite build on what it prepares.
class TransitionsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        initGui(1.0, 750, 1334);
        target = platform::make<platform::Sprite>();
    }
    std::shared_ptr<platform::Sprite> target;
};

// --- the factory

template <class T>
bool is(const ITransitionPtr& t) {
    // A null pointer casts to null, so a name that the factory doesn't know gives false here. A
    // subclass of `T` would also pass.
    return std::dynamic_pointer_cast<T>(t) != nullptr;
}
template <class T>
bool is3D(const IStrTransitionPtr& t) {
    return std::dynamic_pointer_cast<T>(t) != nullptr;
}

TEST_F(TransitionsTest, FactoryGivesNoneForNothingNoneAndUnknownNames) {
    // Names match by exact case, so "fade" and "Sweep_Left" count as unknown. Values that hold no
    // string, such as 0, false and NaN, must also give null and not throw.
    for (const TransitionValue& v :
         {TransitionValue(), TransitionValue(nullptr), TransitionValue(u""), TransitionValue(u"NONE"),
          TransitionValue(u"fade"), TransitionValue(u"Sweep_Left"), TransitionValue(u"ZOOM"),
          TransitionValue(platform::Value(0)), TransitionValue(platform::Value(false)),
          TransitionValue(platform::Value(NAN)), TransitionValue(platform::Value())}) {
        EXPECT_EQ(ITransitionFactory::transition(v), nullptr);
        EXPECT_EQ(ITransitionFactory::transition3D(v), nullptr);
    }
}

TEST_F(TransitionsTest, FactoryMapsEveryNameToItsClass) {
    EXPECT_TRUE(is<Fade>(ITransitionFactory::transition(u"FADE")));
    EXPECT_TRUE(is<SweepDown>(ITransitionFactory::transition(u"SWEEP_DOWN")));
    EXPECT_TRUE(is<SweepLeft>(ITransitionFactory::transition(u"SWEEP_LEFT")));
    EXPECT_TRUE(is<SweepRight>(ITransitionFactory::transition(u"SWEEP_RIGHT")));
    EXPECT_TRUE(is<SweepUp>(ITransitionFactory::transition(u"SWEEP_UP")));
    EXPECT_TRUE(is<Skew>(ITransitionFactory::transition(u"SKEW")));
    EXPECT_TRUE(is<BounceDown>(ITransitionFactory::transition(u"BOUNCE_DOWN")));
    EXPECT_TRUE(is<BounceLeft>(ITransitionFactory::transition(u"BOUNCE_LEFT")));
    EXPECT_TRUE(is<BounceRight>(ITransitionFactory::transition(u"BOUNCE_RIGHT")));
    // A name wrapped in a generic value must resolve just like a plain string.
    EXPECT_TRUE(is<SweepLeft>(ITransitionFactory::transition(platform::Value(String(u"SWEEP_LEFT")))));

    EXPECT_TRUE(is3D<Fade3D>(ITransitionFactory::transition3D(u"FADE")));
    EXPECT_TRUE(is3D<SweepDown3D>(ITransitionFactory::transition3D(u"SWEEP_DOWN")));
    EXPECT_TRUE(is3D<SweepLeft3D>(ITransitionFactory::transition3D(u"SWEEP_LEFT")));
    EXPECT_TRUE(is3D<SweepRight3D>(ITransitionFactory::transition3D(u"SWEEP_RIGHT")));
    EXPECT_TRUE(is3D<SweepUp3D>(ITransitionFactory::transition3D(u"SWEEP_UP")));
    EXPECT_TRUE(is3D<BounceDown3D>(ITransitionFactory::transition3D(u"BOUNCE_DOWN")));
    EXPECT_TRUE(is3D<BounceLeft3D>(ITransitionFactory::transition3D(u"BOUNCE_LEFT")));
    EXPECT_TRUE(is3D<BounceRight3D>(ITransitionFactory::transition3D(u"BOUNCE_RIGHT")));
}

TEST_F(TransitionsTest, FactoryMakesANewObjectPerNameAndHandsObjectsBack) {
    auto a = ITransitionFactory::transition(u"FADE");
    auto b = ITransitionFactory::transition(u"FADE");
    // Both pointers are alive here, so differing addresses prove two separate objects. An object
    // passed in place of a name comes back as the same pointer.
    EXPECT_NE(a, b);
    EXPECT_EQ(ITransitionFactory::transition(a), a);
    auto g = std::make_shared<SweepUp3D>();
    EXPECT_EQ(ITransitionFactory::transition3D(g), g);
    // An object of the other layer is no transition of this one.
    EXPECT_EQ(ITransitionFactory::transition(g), nullptr);
    EXPECT_EQ(ITransitionFactory::transition3D(a), nullptr);
}

// An unknown name gives null, but SKEW is a known name that the GPU layer refuses, so it throws.
// The message has to carry both the screen class and the transition name.
TEST_F(TransitionsTest, SkewDoesNotExistOnTheGpuLayer) {
    try {
        ITransitionFactory::transition3D(u"SKEW");
        FAIL() << "no error";
    } catch (const platform::ArgumentError& e) {
        EXPECT_NE(e.message.find(u"StrBasicScreen"), String::npos);
        EXPECT_NE(e.message.find(u"SKEW"), String::npos);
    }
}

// --- the motions, sampled at the start, mid-way and at the end

enum class EaseKind { Transition, Bounce };

// One row of expected behaviour: which property moves, where it starts and ends in each direction,
// and which ease `In` uses. `Out` has no ease field because it takes the transition ease in every
// row.
struct Motion {
    const char16_t* name;
    const char16_t* property;
    // With a factor of 1 on x, `In` starts one full stage width to the right, at 750. A factor of
    // -1 on y starts one full height above, at -1334.
    double inStart, inEnd;  // in stage units: W or H factors are applied below
    EaseKind inEase;
    // `outRest` equals `inEnd` in every row, so an `Out` that follows an `In` begins where the
    // target already stands.
    double outRest, outEnd;
    // Selects the stage height as the multiplier instead of the width. It has no effect on alpha
    // rows.
    bool vertical;
};

// Values as multiples of the stage size on the moved axis (alpha is absolute).
const Motion kMotions[] = {
    {u"SWEEP_LEFT", u"x", 1, 0, EaseKind::Transition, 0, -1, false},
    {u"SWEEP_RIGHT", u"x", -1, 0, EaseKind::Transition, 0, 1, false},
    {u"SWEEP_DOWN", u"y", -1, 0, EaseKind::Transition, 0, 1, true},
    {u"SWEEP_UP", u"y", 1, 0, EaseKind::Transition, 0, -1, true},
    {u"BOUNCE_LEFT", u"x", 1, 0, EaseKind::Bounce, 0, -1, false},
    {u"BOUNCE_RIGHT", u"x", -1, 0, EaseKind::Bounce, 0, 1, false},
    {u"BOUNCE_DOWN", u"y", -1, 0, EaseKind::Bounce, 0, 1, true},
    {u"FADE", u"alpha", 0, 1, EaseKind::Transition, 1, 0, false},
};

double scaled(const Motion& m, double v, double W, double H) {
    // Alpha already runs from 0 to 1, so multiplying it by a stage size would make no sense. For
    // the others, -1 on a vertical row gives -1334.
    if (String(m.property) == u"alpha") return v;
    return v * (m.vertical ? H : W);
}

// Runs In or Out on the target and checks it at the start, at 40 % and at the end.
void checkMotion(platform::DisplayObject& obj, const Motion& m, bool in, EaseFunction transEase,
                 const std::function<void(std::function<void()>)>& start, double W, double H) {
    SCOPED_TRACE(testing::Message() << platform::toUtf8(m.name) << (in ? " In" : " Out"));
    const double from = scaled(m, in ? m.inStart : m.outRest, W, H);
    const double to = scaled(m, in ? m.inEnd : m.outEnd, W, H);
    // Only the way in of a bounce row uses the bounce curve. Every other case, including a
    // bounce's way out, follows the ease passed by the caller.
    const EaseFunction ease = in && m.inEase == EaseKind::Bounce ? static_cast<EaseFunction>(&Bounce::easeOut) : transEase;
    int completions = 0;
    // Rounding up gives a whole millisecond that is never earlier than the current time, so the
    // virtual clock doesn't run backwards. All later samples are offsets from this start.
    const double t0 = std::ceil(platform::getTimer());
    platform::Runtime::instance().virtualClock()->setNow(t0);
    start([&] { ++completions; });
    // Checked before any frame runs: the start value must be applied by the call itself, or the
    // target would show for a moment at its old place.
    EXPECT_DOUBLE_EQ(obj.getNumber(m.property), from);
    if (in) {
        EXPECT_TRUE(obj.visible());
    }
    // 200 ms of a 0.5 s motion is 40 %. With a linear ease, SWEEP_LEFT's way in would then stand
    // at 750 - 0.4 * 750 = 450.
    platform::Runtime::instance().virtualClock()->setNow(t0 + 200);
    platform::Runtime::instance().runFrame();
    EXPECT_NEAR(obj.getNumber(m.property), ease(0.2, from, to - from, 0.5), 1e-6);
    EXPECT_EQ(completions, 0);
    // 20 ms past the end, so this frame must land exactly on the final value, without overshoot,
    // and report completion.
    platform::Runtime::instance().virtualClock()->setNow(t0 + 520);
    platform::Runtime::instance().runFrame();
    EXPECT_DOUBLE_EQ(obj.getNumber(m.property), to);
    EXPECT_EQ(completions, 1);
    // One more frame after the end shows that the completion isn't reported a second time.
    platform::Runtime::instance().virtualClock()->setNow(t0 + 700);
    platform::Runtime::instance().runFrame();
    EXPECT_EQ(completions, 1);
}

// Every motion of the table, in and out, of the transitions one factory hands out.
template <class Factory>
void checkTable(const std::shared_ptr<platform::Sprite>& target, Factory make) {
    for (const Motion& m : kMotions) {
        auto tr = make(m.name);
        ASSERT_NE(tr, nullptr);
        // Hidden on purpose, so that the visibility check after `In` can pass only if `In` shows
        // the target.
        target->setVisible(false);
        // `In` has to run before `Out`: it leaves the target visible and at rest. The 0.5 s given
        // here must match the duration and sample times fixed in `checkMotion`.
        checkMotion(*target, m, true, &Cubic::easeInOut,
                    [&](std::function<void()> done) { tr->In(target, 0.5, done); }, 750, 1334);
        checkMotion(*target, m, false, &Cubic::easeInOut,
                    [&](std::function<void()> done) { tr->Out(target, 0.5, done); }, 750, 1334);
    }
}

TEST_F(TransitionsTest, DisplayTreeMotionsFollowTheirTable) {
    checkTable(target, [](const auto& name) { return ITransitionFactory::transition(name); });
}

TEST_F(TransitionsTest, GpuMotionsFollowTheSameTableOnAnyPropertyHost) {
    checkTable(target, [](const auto& name) { return ITransitionFactory::transition3D(name); });
}

TEST_F(TransitionsTest, TheTransitionEaseIsReadAtEachCallExceptByFade3D) {
    ScreensSettings::TRANSITION_EASE = &Linear::easeNone;
    // These references pick rows by position, so reordering the table means changing the indexes
    // 0, 4 and 7 too.
    const Motion& sweepLeft = kMotions[0];
    const Motion& bounceLeft = kMotions[4];
    const Motion& fade = kMotions[7];
    auto sweep = ITransitionFactory::transition(u"SWEEP_LEFT");
    checkMotion(*target, sweepLeft, true, &Linear::easeNone,
                [&](std::function<void()> done) { sweep->In(target, 0.5, done); }, 750, 1334);
    // A bounce's Out takes the transition ease, not the bounce.
    auto bounce = ITransitionFactory::transition(u"BOUNCE_LEFT");
    checkMotion(*target, bounceLeft, false, &Linear::easeNone,
                [&](std::function<void()> done) { bounce->Out(target, 0.5, done); }, 750, 1334);
    auto f = ITransitionFactory::transition(u"FADE");
    checkMotion(*target, fade, true, &Linear::easeNone,
                [&](std::function<void()> done) { f->In(target, 0.5, done); }, 750, 1334);
    auto f3 = ITransitionFactory::transition3D(u"FADE");
    // The setting is still linear at this point, yet the GPU fade must follow the cubic curve. Its
    // expected ease therefore differs from that of the display tree fade just above.
    checkMotion(*target, fade, true, &Cubic::easeInOut,
                [&](std::function<void()> done) { f3->In(target, 0.5, done); }, 750, 1334);
}

TEST_F(TransitionsTest, OutLeavesVisibilityAloneAndFadeEndsVisibleAtZero) {
    auto f = ITransitionFactory::transition(u"FADE");
    // No completion is passed, which must be accepted. The 400 ms advance is longer than the 0.3 s
    // motion, so the end state is reached.
    f->Out(target, 0.3, nullptr);
    advance(400);
    EXPECT_TRUE(target->visible());
    EXPECT_EQ(target->alpha(), 0);
    // The second half starts from a hidden target, to show that `Out` doesn't turn visibility on
    // either. The sweep still moves it up one stage height.
    target->setVisible(false);
    ITransitionFactory::transition(u"SWEEP_UP")->Out(target, 0.3, nullptr);
    advance(400);
    EXPECT_FALSE(target->visible());
    EXPECT_EQ(target->y(), -1334);
}

TEST_F(TransitionsTest, EachCallReadsTheStageSizeAtItsStart) {
    auto tr = ITransitionFactory::transition(u"SWEEP_LEFT");
    tr->In(target, 0.3, nullptr);
    EXPECT_EQ(target->x(), 750);
    advance(400);
    // The same transition object is used before and after the resize. Its way out ends at -600 and
    // not -750, so it can't have kept the width from its first call.
    stage().setStageSize(600, 900);
    tr->Out(target, 0.3, nullptr);
    advance(400);
    EXPECT_EQ(target->x(), -600);
    ITransitionFactory::transition(u"SWEEP_DOWN")->In(target, 0.3, nullptr);
    EXPECT_EQ(target->y(), -900);
}

// The two motions run at the same time in opposite directions, so one ends at rest and the other
// one stage width to the right. State kept per transition object would let the second call disturb
// the first.
TEST_F(TransitionsTest, OneObjectServesOverlappingMotionsOnTwoTargets) {
    auto other = platform::make<platform::Sprite>();
    auto tr = ITransitionFactory::transition(u"SWEEP_RIGHT");
    int done = 0;
    tr->In(target, 0.3, [&] { ++done; });
    tr->Out(other, 0.3, [&] { ++done; });
    advance(400);
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(other->x(), 750);
    EXPECT_EQ(done, 2);
}

TEST_F(TransitionsTest, SkewInWaitsItsLengthThenSwingsFlat) {
    auto skew = ITransitionFactory::transition(u"SKEW");
    target->setVisible(false);
    // An angle that the swing itself doesn't start from, so a change during the waiting time would
    // show.
    target->setRotationX(5);
    int done = 0;
    const double t0 = now();
    skew->In(target, 0.5, [&] { ++done; });
    frameAt(t0 + 499);
    // Untouched during the first `seconds`.
    EXPECT_FALSE(target->visible());
    EXPECT_EQ(target->rotationX(), 5);
    // Covers just what is left of the 500 ms wait. The swing's own time starts from here, so a
    // full `In` of 0.5 s takes about one second altogether.
    advance(t0 + 500 - now());  // the plain timer fires
    EXPECT_TRUE(target->visible());
    const double started = now();
    // The start angles are in place as soon as the wait ends, together with visibility, so the
    // target never appears flat first.
    EXPECT_EQ(target->rotationX(), -35);
    EXPECT_EQ(target->rotationY(), -15);
    frameAt(started + 200);
    // 200 ms into the swing, counted from the end of the wait. The change is +35 from -35 and +15
    // from -15, so both axes finish at 0.
    EXPECT_NEAR(target->rotationX(), Back::easeOut(0.2, -35, 35, 0.5), 1e-6);
    EXPECT_NEAR(target->rotationY(), Back::easeOut(0.2, -15, 15, 0.5), 1e-6);
    frameAt(started + 520);
    EXPECT_EQ(target->rotationX(), 0);
    EXPECT_EQ(target->rotationY(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, SkewOutSwingsAwayAndHides) {
    auto skew = ITransitionFactory::transition(u"SKEW");
    target->setRotationX(10);
    std::vector<bool> visibleAtCompletion;
    skew->Out(target, 0.4, [&] { visibleAtCompletion.push_back(target->visible()); });
    // Unlike `In`, `Out` starts at once: the odd angle of 10 is replaced by 0 before any frame
    // runs.
    EXPECT_EQ(target->rotationX(), 0);
    EXPECT_TRUE(target->visible());
    advance(500);
    EXPECT_EQ(target->rotationX(), -35);
    EXPECT_EQ(target->rotationY(), -15);
    EXPECT_FALSE(target->visible());
    // The completion saw the target already hidden, so hiding comes before the call. A completion
    // that shows the target again would therefore not be undone.
    EXPECT_EQ(visibleAtCompletion, std::vector<bool>{false});
    // Without a completion it only hides.
    target->setVisible(true);
    skew->Out(target, 0.4, nullptr);
    advance(500);
    EXPECT_FALSE(target->visible());
}

TEST_F(TransitionsTest, SkewDelayLeavesAGoneTargetAlone) {
    auto skew = ITransitionFactory::transition(u"SKEW");
    bool done = false;
    skew->In(target, 0.2, [&] { done = true; });
    // Drops the test's reference during the wait. If the delay kept the target alive, the wait and
    // the swing would be over after about 400 ms and `done` would be set within the 600 ms below.
    target.reset();
    advance(600);
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace screenstest
