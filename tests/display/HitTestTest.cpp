/*
 * Checks which object a stage position reaches, and how objects answer point and overlap questions
 * about themselves. The tests build small trees of filled shapes on a stage, then ask at positions
 * on either side of an edge, a mask or a switch. Hits are compared by address, so the tests keep
 * shared pointers to the objects they expect. The fixture makes the stage only after the runtime's
 * own set-up has run.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

// T needs a graphics() member. An alpha of 0 gives a fill that shows nothing but still has
// geometry to hit.
template <class T>
std::shared_ptr<T> filled(double x, double y, double w, double h, double alpha = 1) {
    auto o = make<T>();
    o->graphics().beginFill(0x336699, alpha);
    o->graphics().drawRect(x, y, w, h);
    o->graphics().endFill();
    return o;
}

// GoogleTest makes a new fixture object for each test, so the stage starts without children every
// time.
class HitTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        // This override replaces the base's SetUp, which would not run unless called here.
        RuntimeFixture::SetUp();
        stage = make<Stage>(200, 200);
    }
    StagePtr stage;
};

}  // namespace

TEST_F(HitTest, GeometryDecidesAndAlphaZeroFillsStillCatch) {
    auto back = filled<Sprite>(0, 0, 200, 200);
    auto clear = filled<Sprite>(50, 50, 50, 50, 0.0);
    stage->addChild(back);
    stage->addChild(clear);
    // Both sprites cover (60, 60); the transparent one wins because it was added later and lies on
    // top.
    EXPECT_EQ(stage->objectUnderPoint(60, 60), clear.get());
    EXPECT_EQ(stage->objectUnderPoint(10, 10), back.get());
    // A position over no child gives null, not the stage.
    EXPECT_EQ(stage->objectUnderPoint(250, 10), nullptr);
    // An outline catches along its stroke only.
    auto ring = make<Shape>();
    // A stroke 10 wide on a radius of 30 covers distances 25 to 35 from the centre, so (180, 150)
    // is on it and the centre is not.
    ring->graphics().lineStyle(10, 0);
    ring->graphics().drawCircle(150, 150, 30);
    auto holder = make<Sprite>();
    holder->addChild(ring);
    // The full-size sprite would otherwise catch the point in the middle of the ring.
    stage->removeChild(back);
    stage->addChild(holder);
    EXPECT_EQ(stage->objectUnderPoint(180, 150), ring.get());
    EXPECT_EQ(stage->objectUnderPoint(150, 150), nullptr);
}

TEST_F(HitTest, SwitchesVisibilityAndMasksTable) {
    // The default point (30, 30) lies in the shape's square, 20 to 40, and in both sprites, so the
    // switches alone decide the answer. Turning off mouseEnabled on top also rules out the shape
    // inside it, although mouseChildren is still on.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*setup)(Sprite& top, Shape& topShape, Sprite& bottom);
        const char* expected;  // "shape", "top", "bottom", "none"
        double x = 30, y = 30;
    } cases[] = {
        {"plain: the deepest object", [](Sprite&, Shape&, Sprite&) {}, "shape"},
        {"mouseChildren off: the container", [](Sprite& t, Shape&, Sprite&) { t.setMouseChildren(false); }, "top"},
        {"mouseEnabled off: falls through", [](Sprite& t, Shape&, Sprite&) { t.setMouseEnabled(false); }, "bottom"},
        {"both off: falls through",
         [](Sprite& t, Shape&, Sprite&) { t.setMouseEnabled(false); t.setMouseChildren(false); }, "bottom"},
        {"invisible: falls through", [](Sprite& t, Shape&, Sprite&) { t.setVisible(false); }, "bottom"},
        {"invisible shape: the container's own drawing",
         [](Sprite&, Shape& s, Sprite&) { s.setVisible(false); }, "top"},
        {"all disabled", [](Sprite& t, Shape&, Sprite& b) { t.setVisible(false); b.setMouseEnabled(false); }, "none"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case keeps one case's switches out of the next.
        auto st = make<Stage>(200, 200);
        auto bottom = filled<Sprite>(0, 0, 100, 100);
        auto top = filled<Sprite>(0, 0, 100, 100, 0.0);
        auto shape = make<Shape>();
        shape->graphics().beginFill(0xFF0000);
        shape->graphics().drawRect(20, 20, 20, 20);
        top->addChild(shape);
        st->addChild(bottom);
        st->addChild(top);
        c.setup(*top, *shape, *bottom);
        DisplayObject* hit = st->objectUnderPoint(c.x, c.y);
        // The name "other" makes a hit on an unexpected object, such as the stage, fail with a
        // readable word.
        std::string got = hit == shape.get() ? "shape" : hit == top.get() ? "top" : hit == bottom.get() ? "bottom" : hit ? "other" : "none";
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(HitTest, MasksCutTheHitRegion) {
    auto list = filled<Sprite>(0, 0, 100, 400);
    auto viewport = make<Shape>();
    viewport->graphics().beginFill(0, 0.0);  // a mask's alpha does not matter
    viewport->graphics().drawRect(0, 0, 100, 100);
    stage->addChild(list);
    stage->addChild(viewport);
    list->setMask(viewport);
    // The viewport lies above the list, yet the list is returned: an object in use as a mask does
    // not catch the point itself.
    EXPECT_EQ(stage->objectUnderPoint(50, 50), list.get());
    EXPECT_EQ(stage->objectUnderPoint(50, 150), nullptr);
    // The last argument chooses the drawn shape, cut by the mask, over the bounding box.
    EXPECT_TRUE(list->hitTestPoint(50, 50, true));
    EXPECT_FALSE(list->hitTestPoint(50, 150, true));
    // By bounds, the mask does not count.
    EXPECT_TRUE(list->hitTestPoint(50, 150, false));
}

TEST_F(HitTest, HitAreaStandsForTheSprite) {
    auto button = make<Sprite>();
    auto area = filled<Sprite>(100, 100, 50, 50);
    area->setVisible(false);  // hit areas are usually hidden
    auto icon = make<Bitmap>(std::make_shared<BitmapData>(20, 20));
    button->addChild(icon);
    button->setHitArea(area);
    button->setMouseChildren(false);
    stage->addChild(button);
    stage->addChild(area);
    // The point is over the hidden area only, and the answer is the button that uses it, not the
    // area.
    EXPECT_EQ(stage->objectUnderPoint(120, 120), button.get());
    // The icon covers this point, but a hit area replaces the button's own content rather than
    // adding to it.
    EXPECT_EQ(stage->objectUnderPoint(10, 10), nullptr);
}

TEST_F(HitTest, BitmapsCatchOverTheirRectangleForTheirParent) {
    auto holder = make<Sprite>();
    auto pic = make<Bitmap>(std::make_shared<BitmapData>(40, 30, true, 0));  // fully transparent
    // The picture now covers x from 10 to 50, so 15 is on it and 5 is not.
    pic->setX(10);
    holder->addChild(pic);
    stage->addChild(holder);
    EXPECT_EQ(stage->objectUnderPoint(15, 5), pic.get());
    EXPECT_EQ(stage->objectUnderPoint(5, 5), nullptr);
    // Switching off the parent also takes away the bitmap inside it.
    holder->setMouseEnabled(false);
    EXPECT_EQ(stage->objectUnderPoint(15, 5), nullptr);
}

TEST_F(HitTest, HitTestPointAndObject) {
    auto disc = make<Shape>();
    disc->graphics().beginFill(0);
    disc->graphics().drawCircle(50, 50, 50);
    disc->setX(100);
    stage->addChild(disc);
    // The disc's box runs from (100, 0) to (200, 100). The point (105, 5) is about 63.6 from the
    // centre (150, 50), beyond the radius of 50.
    struct Case { double x, y; bool byBounds, byShape; } cases[] = {
        {150, 50, true, true},
        {105, 5, true, false},  // the corner of the box, outside the circle
        {90, 50, false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(disc->hitTestPoint(c.x, c.y, false), c.byBounds) << c.x << "," << c.y;
        EXPECT_EQ(disc->hitTestPoint(c.x, c.y, true), c.byShape) << c.x << "," << c.y;
    }
    // This square overlaps the corner of the disc's box, but its nearest point is about 56.6 from
    // the centre. Objects are therefore compared by their bounds, not their drawn shapes.
    auto near = filled<Sprite>(190, 90, 20, 20);
    auto far = filled<Sprite>(0, 150, 10, 10);
    stage->addChild(near);
    stage->addChild(far);
    EXPECT_TRUE(disc->hitTestObject(*near));
    EXPECT_FALSE(disc->hitTestObject(*far));
}

TEST_F(HitTest, PointerPositionInLocalSpace) {
    auto s = filled<Sprite>(0, 0, 10, 10);
    s->setX(50);
    s->setY(20);
    s->setScaleX(2);
    stage->addChild(s);
    stage->setPointer(70, 40);
    // The position and scale are undone: (70 - 50) / 2 = 10 across and 40 - 20 = 20 down.
    EXPECT_DOUBLE_EQ(s->mouseX(), 10);
    EXPECT_DOUBLE_EQ(s->mouseY(), 20);
    EXPECT_DOUBLE_EQ(stage->mouseX(), 70);
    // Off the stage, objects measure from the last pointer position.
    auto loose = make<Sprite>();
    loose->setX(60);
    // Without a parent only its own position is undone: 70 - 60 = 10.
    EXPECT_DOUBLE_EQ(loose->mouseX(), 10);
}
