/*
 * Checks which object a pointer action reaches and which events follow from it, in what order. The
 * tests build small trees of boxes, feed presses, moves, wheel turns and frames to StageInput, and
 * compare the log or collected values with exact expectations. Click sequences and hit targets are
 * table-driven: a case supplies positions and the expected outcome, and the test body replays it.
 * State carries over between calls, such as the object last under the pointer, the pressed object
 * and the previous click, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "platform/events/FocusEvent.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/input/InputFixture.hpp"

namespace inputtest {
namespace {

const std::vector<std::u16string> kButtonTypes = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                                  MouseEvent::DOUBLE_CLICK, MouseEvent::RELEASE_OUTSIDE};

class PointerRoutingTest : public InputFixture {};

// A press and release: positions, and the virtual time to wait before the press.
struct Press {
    double x, y;
    // Runs from the previous release, because the test moves the clock nowhere else.
    double waitMs = 0;
    double upX = -1, upY = -1;  // release elsewhere (default: where pressed)
};

// One run of presses, replayed in order, with the complete log it must leave. An extra event fails
// the case just as a missing one does.
struct ClickCase {
    const char* name;
    bool doubleClickEnabled;
    std::vector<Press> presses;
    const char* expected;
};
// Listed tests show the case by its name.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickSequenceTest : public InputFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSequenceTest, RaisesTheRuntimesEvents) {
    const ClickCase& c = GetParam();
    // The two boxes share an edge at x = 100 and end at y = 100. A press at (10, 150) is therefore
    // on the empty stage, and a release at (150, 10) is over `b`.
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 100, 0, 100, 100);
    a->setDoubleClickEnabled(c.doubleClickEnabled);
    b->setDoubleClickEnabled(c.doubleClickEnabled);
    listen(*stage, kButtonTypes);
    for (const Press& p : c.presses) {
        if (p.waitMs > 0) rt().advance(p.waitMs);
        input->pointerDown(p.x, p.y);
        // A negative coordinate means "where pressed", decided for x and y separately. A release
        // at a negative position cannot be expressed this way.
        input->pointerUp(p.upX < 0 ? p.x : p.upX, p.upY < 0 ? p.y : p.upY);
    }
    EXPECT_EQ(log(), c.expected);
}

// The cases pin the limits of a double click: a wait of 500 ms still joins two clicks and 501 does
// not; a shift of (1, 2) joins them and one of 20 does not. The joined click arrives as
// doubleClick in place of click, and it uses up the pair, so a third press starts over. A release
// over another object gives the pressed one releaseOutside and no click, and the next click cannot
// join with it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ClickSequenceTest,
    ::testing::Values(
        ClickCase{"single", false, {{10, 10}}, "a:mouseDown a:mouseUp a:click"},
        ClickCase{"doubleJoined", true, {{10, 10}, {11, 12, 200}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:doubleClick"},
        ClickCase{"doubleNotEnabled", false, {{10, 10}, {10, 10, 100}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:click"},
        ClickCase{"atTheTimeLimit", true, {{10, 10}, {10, 10, 500}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:doubleClick"},
        ClickCase{"tooSlow", true, {{10, 10}, {10, 10, 501}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:click"},
        ClickCase{"tooFar", true, {{10, 10}, {30, 10, 100}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:click"},
        ClickCase{"thirdClickStartsOver", true, {{10, 10}, {10, 10, 100}, {10, 10, 100}},
                  "a:mouseDown a:mouseUp a:click a:mouseDown a:mouseUp a:doubleClick a:mouseDown a:mouseUp a:click"},
        ClickCase{"otherObjectDoesNotJoin", true, {{98, 10}, {102, 10, 100}},
                  "a:mouseDown a:mouseUp a:click b:mouseDown b:mouseUp b:click"},
        ClickCase{"releasedElsewhere", false, {{10, 10, 0, 150, 10}}, "a:mouseDown b:mouseUp a:releaseOutside"},
        ClickCase{"releaseOutsideBreaksADouble", true, {{10, 10, 0, 150, 10}, {10, 10, 100}},
                  "a:mouseDown b:mouseUp a:releaseOutside a:mouseDown a:mouseUp a:click"},
        ClickCase{"emptyStage", false, {{10, 150}}, "stage:mouseDown stage:mouseUp stage:click"}),
    [](const auto& info) { return std::string(info.param.name); });

// A point on the stage and the name, as nameOf gives it, of the object that must receive the
// pointer there.
struct HitCase {
    const char* name;
    double x, y;
    const char* target;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// A tree of every kind of case: a container whose mouseChildren is off, a shape inside a
// sprite, an alpha-0 fill, an object that lets the pointer through, an invisible one, a
// masked one.
class HitTest : public InputFixture, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        auto closed = box("closed", 0, 0, 50, 50);
        box("closedChild", 10, 10, 20, 20, 1.0, closed.get());
        // With mouseChildren off the child still provides area to hit, but the container becomes
        // the target: (20, 20) lies in closedChild and yields "closed".
        closed->setMouseChildren(false);
        auto open = box("open", 50, 0, 50, 50);
        box("openChild", 10, 10, 20, 20, 1.0, open.get());
        auto holder = make<Sprite>();
        holder->setName(u"holder");
        // The holder draws nothing itself. A hit on its shape is reported as a hit on the holder,
        // since a shape is no target for the pointer.
        holder->setX(100);
        auto shape = make<Shape>();
        shape->graphics().beginFill(0xFF0000);
        shape->graphics().drawRect(0, 0, 50, 50);
        holder->addChild(shape);
        stage->addChild(holder);
        box("clear", 150, 0, 50, 50, 0.0);
        // This box lies beneath the next two, which are added later and so sit above it. At (20,
        // 120) the one on top has its mouse turned off, and at (70, 120) it is invisible; both
        // times the pointer must fall through to "under".
        box("under", 0, 100, 100, 50);
        box("through", 0, 100, 50, 50)->setMouseEnabled(false);
        box("hidden", 50, 100, 50, 50)->setVisible(false);
        // The box fills (100, 100) to (200, 200), but the mask leaves just the square up to (150,
        // 150). So (120, 120) hits it, while (170, 170) is inside its drawing and still goes to
        // the stage.
        auto masked = box("masked", 100, 100, 100, 100);
        auto mask = make<Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(100, 100, 50, 50);
        stage->addChild(mask);
        masked->setMask(mask);
    }
};

TEST_P(HitTest, FindsTheTarget) {
    const HitCase& c = GetParam();
    // Asks for the target without raising a press, so a wrong lookup shows apart from a wrong
    // delivery below.
    EXPECT_EQ(nameOf(input->pointer().targetAt(c.x, c.y).get()), c.target);
    // The press is delivered there too.
    listen(*stage, {MouseEvent::MOUSE_DOWN});
    input->pointerDown(c.x, c.y);
    EXPECT_EQ(log(), std::string(c.target) + ":mouseDown");
}

INSTANTIATE_TEST_SUITE_P(Tree, HitTest,
                         ::testing::Values(HitCase{"childOfClosedContainer", 20, 20, "closed"},
                                           HitCase{"closedContainerItself", 2, 2, "closed"},
                                           HitCase{"childOfOpenContainer", 70, 20, "openChild"},
                                           HitCase{"openContainerItself", 52, 2, "open"},
                                           HitCase{"shapeGoesToItsSprite", 120, 20, "holder"},
                                           HitCase{"alphaZeroFillCatches", 170, 20, "clear"},
                                           HitCase{"mouseEnabledOffLetsThrough", 20, 120, "under"},
                                           HitCase{"invisibleIsSkipped", 70, 120, "under"},
                                           HitCase{"insideTheMask", 120, 120, "masked"},
                                           HitCase{"maskedAway", 170, 170, "stage"},
                                           HitCase{"nothing", 20, 180, "stage"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, OverOutAndRollBetweenNestedObjects) {
    auto outer = box("o", 0, 0, 100, 100);
    auto inner = box("i", 20, 20, 40, 40, 1.0, outer.get());
    listen(*stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, EventType::MOUSE_LEAVE});
    // Roll events do not bubble, so each object needs its own listener. The stage has one too, and
    // its absence from the expected steps shows that it gets no roll events here.
    for (EventDispatcher* d : {static_cast<EventDispatcher*>(outer.get()), static_cast<EventDispatcher*>(inner.get()),
                               static_cast<EventDispatcher*>(stage.get())})
        listen(*d, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});

    // Walks from the empty stage into the outer box, on into the inner one, and back the same way.
    // The log is cleared before each move, so one entry of `steps` holds the events of one move.
    // Going from outer to inner gives o:mouseOut but no o:rollOut, because the pointer is still
    // within the outer box's subtree.
    const std::pair<double, double> path[] = {{150, 150}, {10, 10}, {30, 30}, {10, 10}, {150, 150}};
    std::vector<std::string> steps;
    for (auto [x, y] : path) {
        events.clear();
        input->pointerMove(x, y);
        steps.push_back(log());
    }
    events.clear();
    input->pointerLeave();
    steps.push_back(log());

    const std::vector<std::string> expected = {
        "stage:mouseOver",
        "stage:mouseOut o:rollOver o:mouseOver",
        "o:mouseOut i:rollOver i:mouseOver",
        "i:mouseOut i:rollOut o:mouseOver",
        "o:mouseOut o:rollOut stage:mouseOver",
        "stage:mouseOut stage:mouseLeave",
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(PointerRoutingTest, RollEventsGoOutermostFirstAndDoNotBubble) {
    auto outer = box("o", 0, 0, 100, 100);
    auto inner = box("i", 20, 20, 40, 40, 1.0, outer.get());
    // Counted apart from the log: if a roll event bubbled from either box, it would show up here.
    int rollsHeardByStage = 0;
    stage->addEventListener(MouseEvent::ROLL_OVER, [&](Event&) { ++rollsHeardByStage; });
    listen(*outer, {MouseEvent::ROLL_OVER});
    listen(*inner, {MouseEvent::ROLL_OVER});
    input->pointerMove(30, 30);  // from outside straight into the inner object
    EXPECT_EQ(log(), "o:rollOver i:rollOver");
    EXPECT_EQ(rollsHeardByStage, 0);
}

TEST_F(PointerRoutingTest, EventsCarryStageAndLocalPositionsAndTheRelatedObject) {
    auto outer = box("o", 10, 20, 100, 100);
    outer->setScaleX(2);
    auto inner = box("i", 10, 10, 20, 20, 1.0, outer.get());
    std::vector<std::shared_ptr<MouseEvent>> seen;
    for (const char16_t* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_OVER})
        stage->addEventListener(type, [&](Event& e) {
            // The event is kept beyond its dispatch, so a copy is stored. relatedObject is then
            // set by hand, and the check on it does not depend on what clone() carries over.
            seen.push_back(std::static_pointer_cast<MouseEvent>(e.clone()));
            seen.back()->relatedObject = static_cast<MouseEvent&>(e).relatedObject;
        });
    input->pointerMove(150, 150);
    seen.clear();
    // The press comes at a new position with no move before it, so the input first raises
    // mouseOver for the inner box and then mouseDown. That makes two events, with the over naming
    // the stage as the object left behind.
    input->pointerDown(50, 35, PointerButton::Left, Modifiers{true, false, true});
    ASSERT_EQ(seen.size(), 2u);
    const MouseEvent& over = *seen[0];
    EXPECT_EQ(over.type(), MouseEvent::MOUSE_OVER);
    EXPECT_EQ(over.relatedObject, stage.get());
    const MouseEvent& down = *seen[1];
    EXPECT_EQ(down.stageX, 50);
    EXPECT_EQ(down.stageY, 35);
    EXPECT_DOUBLE_EQ(down.localX, 10);  // (50 - 10) / 2 - 10
    EXPECT_DOUBLE_EQ(down.localY, 5);   // 35 - 20 - 10
    EXPECT_TRUE(down.ctrlKey);
    EXPECT_TRUE(down.shiftKey);
    EXPECT_FALSE(down.altKey);
    EXPECT_TRUE(down.buttonDown);
    EXPECT_EQ(stage->pointerX(), 50);
    // mouseX() is derived from the stage's pointer position through the same transforms as localX,
    // hence the same 10.
    EXPECT_DOUBLE_EQ(inner->mouseX(), 10);
}

TEST_F(PointerRoutingTest, CaptureThenTargetThenBubble) {
    auto outer = box("o", 0, 0, 100, 100);
    auto inner = box("i", 20, 20, 40, 40, 1.0, outer.get());
    std::vector<std::string> order;
    // `who` is captured by value because the parameter is gone once note returns, while `order`
    // outlives the listeners' use and is shared by reference.
    auto note = [&](const char* who) { return [&order, who](Event&) { order.push_back(who); }; };
    stage->addEventListener(MouseEvent::CLICK, note("stage-capture"), true);
    outer->addEventListener(MouseEvent::CLICK, note("outer-capture"), true);
    inner->addEventListener(MouseEvent::CLICK, note("inner"));
    outer->addEventListener(MouseEvent::CLICK, note("outer-bubble"));
    stage->addEventListener(MouseEvent::CLICK, note("stage-bubble"));
    input->tap(30, 30);
    EXPECT_EQ(order, (std::vector<std::string>{"stage-capture", "outer-capture", "inner", "outer-bubble", "stage-bubble"}));
}

TEST_F(PointerRoutingTest, WheelDeltaIsInLinesThreeANotch) {
    box("a", 0, 0, 100, 100);
    std::vector<int> deltas;
    stage->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) {
        deltas.push_back(static_cast<MouseEvent&>(e).delta);
        EXPECT_EQ(nameOf(e.target()), "a");
    });
    input->wheel(10, 10, 1);
    input->wheel(10, 10, -2);
    // A zero turn raises no event at all: the list ends with 1 * 3 = 3 and -2 * 3 = -6.
    input->wheel(10, 10, 0);
    EXPECT_EQ(deltas, (std::vector<int>{3, -6}));
}

TEST_F(PointerRoutingTest, RightButtonRaisesRightClickOnlyOnTheSameObject) {
    box("a", 0, 0, 100, 100);
    box("b", 100, 0, 100, 100);
    // The left button's types are recorded as well, so a right press that also raised mouseDown or
    // click would spoil the log.
    listen(*stage, {MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP, MouseEvent::RIGHT_CLICK,
                    MouseEvent::MOUSE_DOWN, MouseEvent::CLICK});
    input->pointerDown(10, 10, PointerButton::Right);
    input->pointerUp(10, 10, PointerButton::Right);
    input->pointerDown(10, 10, PointerButton::Right);
    input->pointerUp(150, 10, PointerButton::Right);
    EXPECT_EQ(log(), "a:rightMouseDown a:rightMouseUp a:rightClick a:rightMouseDown b:rightMouseUp");
}

TEST_F(PointerRoutingTest, MoveRaisesMouseMoveOnTheObjectUnderThePointer) {
    box("a", 0, 0, 100, 100);
    listen(*stage, {MouseEvent::MOUSE_MOVE});
    input->pointerMove(10, 10);
    input->pointerMove(150, 150);
    EXPECT_EQ(log(), "a:mouseMove stage:mouseMove");
}

TEST_F(PointerRoutingTest, ObjectsMovingUnderAStillPointerGetOverAndOut) {
    auto a = box("a", 0, 0, 50, 50);
    listen(*stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    input->pointerMove(120, 120);
    events.clear();
    // The box now covers (100, 100) to (150, 150) and with it the pointer at (120, 120). No
    // pointer call follows, so the change has to be noticed by frame().
    a->setX(100);
    a->setY(100);
    input->frame();
    EXPECT_EQ(log(), "stage:mouseOut a:mouseOver");
}

// A sprite that counts how often a hit test asks its drawing.
class Counted : public Sprite {
public:
    using Sprite::Sprite;
    bool hitTestLocal(double x, double y) const override {
        // The counter is mutable because the hit test is const. The answer itself still comes from
        // Sprite, so counting does not alter the routing.
        ++asked;
        return Sprite::hitTestLocal(x, y);
    }
    mutable int asked = 0;
};

std::shared_ptr<Counted> counted(const char* name, double x, double y, DisplayObjectContainer& parent) {
    auto c = make<Counted>();
    c->setName(fromUtf8(name));
    c->graphics().beginFill(0x3060C0);
    c->graphics().drawRect(0, 0, 50, 50);
    c->graphics().endFill();
    c->setX(x);
    c->setY(y);
    parent.addChild(c);
    return c;
}

TEST_F(PointerRoutingTest, AStillPointerIsTestedAgainOnlyWhenTheTreeChanged) {
    auto a = counted("a", 100, 100, *stage);
    auto group = make<Sprite>();
    stage->addChild(group);
    auto far = counted("far", 0, 0, *group);  // its bounds never hold the pointer
    listen(*stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    input->pointerMove(120, 120);
    EXPECT_EQ(log(), "a:mouseOver");
    events.clear();
    // Taken after the move has done its test, as the baseline that three idle frames must leave
    // unchanged.
    const int asked = a->asked;
    EXPECT_GT(asked, 0);
    for (int i = 0; i < 3; ++i) input->frame();
    EXPECT_EQ(a->asked, asked);  // nothing moved: no test

    // The box now starts at x = 140, to the right of the pointer at 120.
    a->setX(140);  // moves away under the still pointer
    input->frame();
    EXPECT_EQ(log(), "a:mouseOut stage:mouseOver");
    a->setX(100);
    input->frame();
    a->setMouseEnabled(false);  // nothing to draw, but the pointer passes through now
    input->frame();
    // The log was not cleared after the first move, so it lists all three changes: away, back
    // again, and passed through once the mouse is off.
    EXPECT_EQ(log(), "a:mouseOut stage:mouseOver stage:mouseOut a:mouseOver a:mouseOut stage:mouseOver");
    events.clear();

    // A hit area off the stage's tree is tested each frame: it moves without the stage knowing.
    auto button = make<Sprite>();
    button->setName(u"button");
    stage->addChild(button);
    auto area = make<Sprite>();
    area->graphics().beginFill(0);
    area->graphics().drawRect(0, 0, 20, 20);
    area->graphics().endFill();
    // The button has no drawing, so this area alone decides whether it is hit. At first it covers
    // (0, 0) to (20, 20) and misses the pointer; moved to (110, 110) it reaches 130 on both axes
    // and holds it.
    button->setHitArea(area);
    input->frame();
    EXPECT_EQ(log(), "");
    area->setX(110);
    area->setY(110);
    input->frame();
    EXPECT_EQ(log(), "stage:mouseOut button:mouseOver");
    EXPECT_EQ(far->asked, 0);  // passed by on its bounds every time
}

TEST_F(PointerRoutingTest, AnObjectThatLeftTheStageGetsNoOutEvents) {
    auto outer = box("o", 0, 0, 100, 100);
    auto inner = box("i", 20, 20, 40, 40, 1.0, outer.get());
    input->pointerMove(30, 30);
    // Attached after the pointer is already inside, so the log holds only what the removals cause.
    listen(*stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    listen(*inner, {MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OUT});
    listen(*outer, {MouseEvent::ROLL_OUT});
    outer->removeChild(inner);
    // A small move makes the input look again. The removed box gets neither mouseOut nor rollOut,
    // and its parent, now directly under the pointer, gets mouseOver. Removing the parent repeats
    // this one level up.
    input->pointerMove(31, 30);
    EXPECT_EQ(log(), "o:mouseOver");
    events.clear();
    stage->removeChild(outer);
    input->pointerMove(32, 30);
    EXPECT_EQ(log(), "stage:mouseOver");
}

TEST_F(PointerRoutingTest, FocusMovesOnPressBeforeMouseDownAndClick) {
    auto field = box("field", 0, 0, 100, 100);
    listen(*stage, {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::CLICK});
    input->tap(10, 10);
    EXPECT_EQ(log(), "field:focusIn field:mouseDown field:click");
    EXPECT_EQ(stage->focus(), field);
    events.clear();
    input->tap(150, 150);  // empty stage: the focus goes
    EXPECT_EQ(log(), "field:focusOut stage:mouseDown stage:click");
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(PointerRoutingTest, MouseFocusChangeCanKeepTheFocus) {
    auto field = box("field", 0, 0, 100, 100);
    auto other = box("other", 100, 0, 100, 100);
    stage->setFocus(field);
    // The expectation inside the listener would pass unnoticed if the listener never ran; this
    // flag rules that out.
    bool asked = false;
    field->addEventListener(FocusEvent::MOUSE_FOCUS_CHANGE, [&](Event& e) {
        asked = true;
        EXPECT_EQ(static_cast<FocusEvent&>(e).relatedObject, other.get());
        e.preventDefault();
    });
    input->tap(150, 10);
    EXPECT_TRUE(asked);
    EXPECT_EQ(stage->focus(), field);
}

TEST_F(PointerRoutingTest, AListenerErrorLeavesTheRouterUsable) {
    auto a = box("a", 0, 0, 100, 100);
    // The error must come out of pointerDown to the caller, yet the press has to be remembered:
    // the release that follows still completes a click on the same box.
    a->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) { throw Error(u"boom"); });
    EXPECT_THROW(input->pointerDown(10, 10), Error);
    listen(*stage, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    input->pointerUp(10, 10);
    EXPECT_EQ(log(), "a:mouseUp a:click");
}

}  // namespace
}  // namespace inputtest
