/*
 * Checks the rectangles and sizes that display objects report once they are moved, scaled, turned,
 * nested or masked. A shape is drawn in its own space, given a placement, and then measured from
 * the space of some other object in the tree. Bounds are the smallest upright box around the
 * result, so turning can enlarge them. Containers unite their children with their own drawing and
 * leave out whatever is empty. The size setters run the other way, working out a scale from the
 * size asked for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"

using namespace platform;

namespace {

// The small tolerance absorbs rounding from sines and cosines; each side is named so that a
// failure tells which one is off.
void expectRect(const Rectangle& r, double x, double y, double w, double h, double eps = 1e-9) {
    EXPECT_NEAR(r.x, x, eps) << "x";
    EXPECT_NEAR(r.y, y, eps) << "y";
    EXPECT_NEAR(r.width, w, eps) << "width";
    EXPECT_NEAR(r.height, h, eps) << "height";
}

// Filled but without a line, so the bounds are exactly the rectangle given and tests can reckon
// from whole numbers.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(Bounds, TransformedBoundsTable) {
    // All rows place a 100 by 50 box, scaled first, then turned, then moved. A quarter turn sends
    // (x, y) to (-y, x), which gives x from -50 to 0 and y from 0 to 100. In the last row the box
    // is first stretched to 200 by 50, and the turn by -90 then puts it at y -200 to 0.
    struct Case {
        const char* name;
        double x, y, scaleX, scaleY, rotation;
        Rectangle inParent;
    } cases[] = {
        {"plain", 0, 0, 1, 1, 0, {0, 0, 100, 50}},
        {"moved", 10, -5, 1, 1, 0, {10, -5, 100, 50}},
        {"scaled", 0, 0, 2, 0.5, 0, {0, 0, 200, 25}},
        {"mirrored", 0, 0, -1, 1, 0, {-100, 0, 100, 50}},
        {"quarter turn", 0, 0, 1, 1, 90, {-50, 0, 50, 100}},
        {"half turn, moved", 200, 100, 1, 1, 180, {100, 50, 100, 50}},
        {"scaled then turned", 0, 0, 2, 1, -90, {0, -200, 50, 200}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = box(0, 0, 100, 50);
        s->setX(c.x);
        s->setY(c.y);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        auto parent = make<Sprite>();
        parent->addChild(s);
        expectRect(s->getBounds(parent.get()), c.inParent.x, c.inParent.y, c.inParent.width, c.inParent.height);
        // Width and height are those of the box in the parent's space, so turning by 90 degrees
        // swaps them.
        EXPECT_NEAR(s->width(), c.inParent.width, 1e-9);
        EXPECT_NEAR(s->height(), c.inParent.height, 1e-9);
        // Own space is untouched by the placement.
        expectRect(s->getBounds(s.get()), 0, 0, 100, 50);
    }
}

TEST(Bounds, RotationByFortyFiveDegreesBoxesTheCorners) {
    auto s = box(0, 0, 10, 10);
    s->setRotation(45);
    // The diagonal of a 10 by 10 square, about 14.14, spans the box in both directions.
    double d = std::sqrt(200.0);
    EXPECT_NEAR(s->width(), d, 1e-9);
    EXPECT_NEAR(s->height(), d, 1e-9);
}

TEST(Bounds, NestingComposesEveryLevel) {
    auto stageLike = make<Sprite>();
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    auto leaf = box(0, 0, 10, 10);
    stageLike->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    outer->setX(100);
    outer->setScaleX(2);
    inner->setY(50);
    inner->setScaleY(3);
    leaf->setX(5);
    // In x, 0 to 10 moves by 5, doubles to 10 to 30 and moves by 100, giving 110 to 130. In y it
    // triples to 30 and moves by 50.
    expectRect(leaf->getBounds(stageLike.get()), 110, 50, 20, 30);
    // Measured in outer's space, outer's own move and scale do not apply.
    expectRect(leaf->getBounds(outer.get()), 5, 50, 10, 30);
    expectRect(outer->getBounds(stageLike.get()), 110, 50, 20, 30);
    EXPECT_NEAR(outer->width(), 20, 1e-9);
    // From a descendant's point of view (the inverse of the whole chain).
    expectRect(stageLike->getBounds(leaf.get()), 0, 0, 10, 10, 1e-9);
    auto marker = box(0, 0, 10, 10);
    stageLike->addChild(marker);
    // Going down the chain undoes each step in reverse: x is (0 - 100) / 2 - 5 = -55 and y is (0 -
    // 50) / 3. The marker's size shrinks by the same divisors, to 5 and 10 / 3.
    expectRect(marker->getBounds(leaf.get()), -55, -50.0 / 3, 5, 10.0 / 3, 1e-9);
    Point g = leaf->localToGlobal({10, 10});
    EXPECT_NEAR(g.x, 130, 1e-9);
    EXPECT_NEAR(g.y, 80, 1e-9);
    // Converting back must undo the way out, where x was (10 + 5) * 2 + 100 = 130.
    Point back = leaf->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
}

TEST(Bounds, ContainerBoundsUniteChildrenAndOwnDrawing) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(-10, -10, 5, 5);
    auto a = box(0, 0, 10, 10);
    auto b = box(0, 0, 10, 10);
    b->setX(50);
    b->setY(20);
    s->addChild(a);
    s->addChild(b);
    // The own drawing starts at -10 and the second child ends at 60 and 30, which makes 70 by 40.
    expectRect(s->getBounds(s.get()), -10, -10, 70, 40);
    // Invisible children still count, as the runtime had it.
    b->setVisible(false);
    expectRect(s->getBounds(s.get()), -10, -10, 70, 40);
}

TEST(Bounds, EmptyObjectsHaveZeroBoundsAtTheOrigin) {
    auto parent = make<Sprite>();
    auto empty = make<Sprite>();
    empty->setX(40);
    empty->setY(30);
    parent->addChild(empty);
    // The rectangle sits at the parent's origin and not at 40,30, where the empty object was
    // placed.
    expectRect(empty->getBounds(parent.get()), 0, 0, 0, 0);
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->height(), 0);
    // An empty child does not pull the parent's bounds to its origin.
    auto other = box(100, 100, 10, 10);
    parent->addChild(other);
    auto nested = make<Sprite>();
    // A container holding only empty objects is itself empty and must be skipped too.
    nested->addChild(make<Sprite>());
    parent->addChild(nested);
    expectRect(parent->getBounds(parent.get()), 100, 100, 10, 10);
    // Setting a size on an empty object does nothing.
    empty->setWidth(100);
    // With no width to start from there is no factor to work out, so the scale stays as it was.
    EXPECT_EQ(empty->scaleX(), 1);
    auto bitmap = make<Bitmap>();
    expectRect(bitmap->getBounds(bitmap.get()), 0, 0, 0, 0);
}

TEST(Bounds, StrokesGrowBoundsByHalfTheirThicknessButNotRect) {
    auto s = make<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().beginFill(0xFF);
    s->graphics().drawRect(0, 0, 100, 50);
    // Half of the thickness 4 lies outside each edge: 2 more on every side, so 104 by 54. The
    // width follows these bounds and not the plain rectangle.
    expectRect(s->getBounds(s.get()), -2, -2, 104, 54);
    expectRect(s->getRect(s.get()), 0, 0, 100, 50);
    EXPECT_NEAR(s->width(), 104, 1e-9);
    auto hair = make<Shape>();
    // A thickness of 0 adds nothing, which leaves a horizontal line with a height of 0.
    hair->graphics().lineStyle(0, 0);
    hair->graphics().moveTo(0, 0);
    hair->graphics().lineTo(10, 0);
    expectRect(hair->getBounds(hair.get()), 0, 0, 10, 0);
}

TEST(Bounds, PathsWithoutFillOrStrokeStillCount) {
    auto s = make<Shape>();
    s->graphics().drawRect(5, 5, 20, 30);  // no fill, no line
    expectRect(s->getBounds(s.get()), 5, 5, 20, 30);
    s->graphics().moveTo(100, 100);  // a move alone draws nothing
    expectRect(s->getBounds(s.get()), 5, 5, 20, 30);
    // The line starts at the point of the earlier move, which only now counts. The union runs from
    // 5 to 100 and from 5 to 200, hence 95 by 195.
    s->graphics().lineTo(100, 200);
    expectRect(s->getBounds(s.get()), 5, 5, 95, 195);
    s->graphics().clear();
    expectRect(s->getBounds(s.get()), 0, 0, 0, 0);
}

TEST(Bounds, CurvesCountTheirExtremesAndRoundShapesTheirBoxes) {
    // Control points do not count, only where the curve goes. The quadratic peaks halfway at 2 *
    // 0.5 * 0.5 * 100 = 50, the cubic at 300 * 0.5 * 0.5 = 75, though their control points lie at
    // 100.
    struct Case {
        const char* name;
        void (*draw)(Graphics&);
        Rectangle expected;
    } cases[] = {
        {"quadratic", [](Graphics& g) { g.moveTo(0, 0); g.curveTo(50, 100, 100, 0); }, {0, 0, 100, 50}},
        {"cubic", [](Graphics& g) { g.moveTo(0, 0); g.cubicCurveTo(0, 100, 100, 100, 100, 0); }, {0, 0, 100, 75}},
        {"circle", [](Graphics& g) { g.drawCircle(50, 40, 10); }, {40, 30, 20, 20}},
        {"ellipse", [](Graphics& g) { g.drawEllipse(10, 20, 30, 40); }, {10, 20, 30, 40}},
        {"round rect", [](Graphics& g) { g.drawRoundRect(0, 0, 80, 40, 20); }, {0, 0, 80, 40}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = make<Shape>();
        s->graphics().beginFill(0);
        c.draw(s->graphics());
        expectRect(s->getRect(s.get()), c.expected.x, c.expected.y, c.expected.width, c.expected.height, 1e-9);
    }
}

TEST(Bounds, MaskDoesNotClipTheBoundsOfWhatItMasks) {
    auto list = make<Sprite>();
    for (int i = 0; i < 10; ++i) {
        auto row = box(0, i * 40, 200, 40);
        list->addChild(row);
    }
    auto viewport = box(0, 0, 200, 100);
    auto holder = make<Sprite>();
    holder->addChild(list);
    holder->addChild(viewport);
    list->setMask(viewport);
    // Ten rows of 40 make 400, and the mask of 100 changes neither this nor the height of the
    // holder around both.
    EXPECT_NEAR(list->height(), 400, 1e-9);
    EXPECT_NEAR(holder->height(), 400, 1e-9);
}

TEST(Bounds, WidthAndHeightSettersScale) {
    // The new scale is the width asked for divided by the unscaled 100, and replaces the old one:
    // at scale 3, asking for 150 gives 1.5. The sign is kept, so the mirrored box goes from -2 to
    // -3.
    struct Case {
        const char* name;
        double scaleX, scaleY, rotation;
        double setWidth, expectScaleX;
    } cases[] = {
        {"plain", 1, 1, 0, 50, 0.5},
        {"already scaled", 3, 2, 0, 150, 1.5},
        {"mirrored keeps its mirror", -2, 1, 0, 300, -3},
        {"turned a half turn", 1, 1, 180, 25, 0.25},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = box(0, 0, 100, 40);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        s->setWidth(c.setWidth);
        EXPECT_NEAR(s->scaleX(), c.expectScaleX, 1e-9);
        // Setting the width must leave the other axis alone.
        EXPECT_NEAR(s->scaleY(), c.scaleY, 1e-9);
        EXPECT_NEAR(s->width(), c.setWidth, 1e-9);
    }
    auto s = box(0, 0, 100, 40);
    s->setScaleY(2);
    s->setHeight(20);
    EXPECT_NEAR(s->scaleY(), 0.5, 1e-9);
    // Turned a quarter turn, scaleY no longer reaches the height: the runtime then scaled by
    // the content's own (unturned) width.
    auto t = box(0, 0, 100, 40);
    t->setRotation(90);
    t->setHeight(50);
    // 50 divided by the unturned width of 100 gives 0.5, where the unturned height of 40 would
    // give 1.25.
    EXPECT_NEAR(t->scaleY(), 0.5, 1e-9);
    EXPECT_NEAR(t->scaleX(), 1, 1e-9);
}

TEST(Bounds, TransformMatrixRoundTrips) {
    auto s = box(0, 0, 10, 10);
    s->setX(5);
    s->setScaleX(2);
    s->setRotation(30);
    Matrix m = s->matrix();
    auto t = box(0, 0, 10, 10);
    // The matrix has to be taken apart again into position, scale and angle, and these must match
    // the values it was built from.
    t->setMatrix(m);
    EXPECT_NEAR(t->x(), 5, 1e-9);
    EXPECT_NEAR(t->scaleX(), 2, 1e-9);
    EXPECT_NEAR(t->scaleY(), 1, 1e-9);
    EXPECT_NEAR(t->rotation(), 30, 1e-9);
    // A skewing matrix is kept as given.
    Matrix skew(1, 0, 0.5, 1, 0, 0);
    t->setMatrix(skew);
    Matrix back = t->matrix();
    EXPECT_NEAR(back.c, 0.5, 1e-12);
    EXPECT_NEAR(back.d, 1, 1e-12);
    // Without a target the object's own space is used, so the skew does not show. In the parent's
    // space x gains half of y, and the width becomes 10 + 5 = 15.
    expectRect(t->getBounds(nullptr), 0, 0, 10, 10);
    auto parent = make<Sprite>();
    parent->addChild(t);
    expectRect(t->getBounds(parent.get()), 0, 0, 15, 10, 1e-9);
    // Rotation reads back in -180..180.
    t->setRotation(270);
    EXPECT_NEAR(t->rotation(), -90, 1e-12);
}

TEST(Bounds, ThreeDRotationFlattensTheOtherAxis) {
    auto s = box(0, 0, 100, 100);
    s->setRotationY(60);
    // The turned side shrinks by the cosine of 60 degrees, so 100 becomes 50, and the other axis
    // keeps its length until it is turned as well.
    EXPECT_NEAR(s->width(), 50, 1e-9);
    EXPECT_NEAR(s->height(), 100, 1e-9);
    s->setRotationX(60);
    EXPECT_NEAR(s->height(), 50, 1e-9);
}
