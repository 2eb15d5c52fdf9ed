/*
 * Checks the geometry value types on small cases whose answers can be worked out by hand:
 * rectangles, affine matrices, colour transforms and points. Each test builds its own values, so
 * no state passes between tests. Two helpers compare points and rectangles number by number with a
 * small tolerance; results that must be exact are compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

using namespace platform;

namespace {

// Rotations go through sine and cosine, and the cosine of a quarter turn comes out near 6e-17, not
// 0, so an exact comparison would fail.
void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

// The ranges are half open: x from 10 up to but not including 40, y from 20 up to but not
// including 60. That is why 39.999 is inside and 40 is not.
TEST(Rectangle, ContainsIncludesTopLeftEdgesOnly) {
    Rectangle r(10, 20, 30, 40);
    struct Case { double x, y; bool inside; } cases[] = {
        {10, 20, true}, {39.999, 59.999, true}, {40, 30, false}, {20, 60, false},
        {9.999, 30, false}, {25, 19.9, false},
    };
    for (auto& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    // With no width the range from 0 to 0 holds nothing, not even the rectangle's own corner.
    EXPECT_FALSE(Rectangle(0, 0, 0, 10).contains(0, 0));
}

TEST(Rectangle, UnionIntersectionAndEmptiness) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), far(50, 50, 1, 1), empty(100, 100, 0, 5);
    expectRect(a.unionWith(b), 0, 0, 15, 15);
    // The left edge is the larger of 0 and 5, the right edge the smaller of 10 and 15, which
    // leaves a width of 5.
    expectRect(a.intersection(b), 5, 5, 5, 5);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(far));
    // Taken literally the edges would give a width of 10 - 50 = -40; rectangles that miss each
    // other give all zeros instead.
    expectRect(a.intersection(far), 0, 0, 0, 0);
    // An empty rectangle does not stretch a union, whichever side it is on.
    expectRect(a.unionWith(empty), 0, 0, 10, 10);
    expectRect(empty.unionWith(a), 0, 0, 10, 10);
    // Touching edges do not intersect.
    EXPECT_FALSE(a.intersects(Rectangle(10, 0, 5, 5)));
    // A negative or NaN size counts as empty too. NaN needs care, since any ordering comparison
    // with it is false.
    struct Case { Rectangle r; bool empty; } cases[] = {
        {{0, 0, 1, 1}, false}, {{0, 0, 0, 1}, true}, {{0, 0, 1, -1}, true},
        {{0, 0, NAN, 1}, true},
    };
    for (auto& c : cases) EXPECT_EQ(c.r.isEmpty(), c.empty);
}

TEST(Rectangle, EdgesInflateAndCorners) {
    Rectangle r(10, 10, 20, 20);
    // Both sides move outwards, so x becomes 10 - 5 = 5 and the width 20 + 2 * 5 = 30.
    r.inflate(5, 2);
    expectRect(r, 5, 8, 30, 24);
    expectPoint(r.topLeft(), 5, 8);
    expectPoint(r.bottomRight(), 35, 32);
    r.setLeft(0);  // the right edge stays
    EXPECT_DOUBLE_EQ(r.right(), 35);
    // The top stays at 8, so the height becomes 40 - 8 = 32.
    r.setBottom(40);
    EXPECT_DOUBLE_EQ(r.top(), 8);
    EXPECT_DOUBLE_EQ(r.height, 32);
    EXPECT_TRUE(r.equals(Rectangle(0, 8, 35, 32)));
    EXPECT_TRUE(r.containsRect(Rectangle(1, 9, 2, 2)));
    EXPECT_FALSE(r.containsRect(Rectangle(1, 9, 200, 2)));
}

TEST(Matrix, ConcatAppliesThisFirstThenTheArgument) {
    Matrix scale(2, 0, 0, 3, 0, 0);
    Matrix move(1, 0, 0, 1, 10, 20);
    Matrix m = scale;
    m.concat(move);  // scale, then move
    // (1, 1) scales to (2, 3), then moves to (12, 23).
    expectPoint(m.transformPoint({1, 1}), 12, 23);
    Matrix n = move;
    n.concat(scale);  // move, then scale
    // (1, 1) moves to (11, 21), then scales to (22, 63).
    expectPoint(n.transformPoint({1, 1}), 22, 63);
    // The delta form leaves out the translation, here (20, 60), and keeps only the scale.
    expectPoint(n.deltaTransformPoint({1, 1}), 2, 3);
}

TEST(Matrix, OperationsTable) {
    const double q = std::numbers::pi / 2;
    struct Case {
        const char* name;
        Matrix m;
        Point in, out;
    } cases[] = {
        {"identity", Matrix(), {3, 4}, {3, 4}},
        {"translate", [] { Matrix m; m.translate(5, -5); return m; }(), {1, 1}, {6, -4}},
        {"scale scales translation", [] { Matrix m(1, 0, 0, 1, 10, 10); m.scale(2, 3); return m; }(),
         {1, 1}, {22, 33}},
        {"rotate quarter", [q] { Matrix m; m.rotate(q); return m; }(), {1, 0}, {0, 1}},
        {"rotate after translate", [q] { Matrix m(1, 0, 0, 1, 10, 0); m.rotate(q); return m; }(),
         {0, 0}, {0, 10}},
        {"createBox", [q] { Matrix m; m.createBox(2, 3, q, 5, 6); return m; }(), {1, 0}, {5, 9}},
    };
    // The createBox case fixes its order: (1, 0) turns to (0, 1), scales to (0, 3) and moves to
    // (5, 9). Scaling before turning would end at (5, 8).
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoint(c.m.transformPoint(c.in), c.out.x, c.out.y);
    }
}

TEST(Matrix, InvertRoundTripsAndSingularMatrixIsZeroed) {
    Matrix m;
    m.createBox(2, 0.5, 0.3, 7, -3);
    Matrix inv = m.inverted();
    Point p = inv.transformPoint(m.transformPoint({12.5, -4}));
    expectPoint(p, 12.5, -4);
    // The determinant is 0, so there is no inverse: the scale part stays zero and the translation
    // is negated.
    Matrix s(0, 0, 0, 0, 4, 5);
    s.invert();
    EXPECT_TRUE(s.equals(Matrix(0, 0, 0, 0, -4, -5)));
}

TEST(Matrix, GradientBoxMapsTheGradientSquareOntoTheBox) {
    Matrix m;
    m.createGradientBox(200, 100, 0, 10, 20);
    expectPoint(m.transformPoint({-Matrix::kGradientHalf, -Matrix::kGradientHalf}), 10, 20);
    expectPoint(m.transformPoint({Matrix::kGradientHalf, Matrix::kGradientHalf}), 210, 120);
    // The gradient's centre lands on the centre of the box: 10 + 200 / 2 and 20 + 100 / 2.
    expectPoint(m.transformPoint({0, 0}), 110, 70);
    // Rotated a quarter turn the gradient's axis runs down the box.
    m.createGradientBox(100, 100, std::numbers::pi / 2, 0, 0);
    expectPoint(m.transformPoint({Matrix::kGradientHalf, 0}), 50, 100);
}

TEST(Matrix, TransformRectBoxesTheCorners) {
    Matrix m;
    m.rotate(std::numbers::pi / 4);
    Rectangle r = m.transformRect({0, 0, 10, 10});
    // The corners turn to (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07), 7.07 being the root
    // of 50.
    expectRect(r, -std::sqrt(50.0), 0, 2 * std::sqrt(50.0), 2 * std::sqrt(50.0));
}

TEST(ColorTransform, ColorTintsAndKeepsAlpha) {
    ColorTransform ct(1, 1, 1, 0.5);
    ct.setColor(0x336699);
    EXPECT_EQ(ct.color(), 0x336699u);
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 0.5);
    // The colour channels are replaced outright, while alpha is 255 * 0.5 = 127.5, rounded up to
    // 0x80.
    EXPECT_EQ(ct.applyARGB(0xFFFFFFFF), 0x80336699u);
}

TEST(ColorTransform, ConcatAppliesTheArgumentFirst) {
    ColorTransform outer(0.5, 1, 1, 1, 100, 0, 0, 0);
    ColorTransform inner(1, 1, 1, 1, 50, 0, 0, 0);
    ColorTransform c = outer;
    c.concat(inner);
    // inner: 100 -> 150, then outer: 150 * 0.5 + 100 = 175.
    EXPECT_EQ((c.applyARGB(0xFF640000) >> 16) & 0xFF, 175u);
    // Results are held to 0..255: 400 becomes 255, and -20 below becomes 0.
    EXPECT_EQ(ColorTransform::apply(200, 2, 0), 255);
    EXPECT_EQ(ColorTransform::apply(20, 1, -40), 0);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_TRUE(ColorTransform(1, 1, 1, 0.3).isAlphaOnly());
    EXPECT_FALSE(ColorTransform(1, 1, 1, 0.3).isIdentity());
}

TEST(Point, HelpersFollowTheRuntime) {
    expectPoint(Point::interpolate({10, 10}, {0, 0}, 1), 10, 10);
    // The factor is the weight of the first point: 10 * 0.25 + 0 * 0.75 = 2.5.
    expectPoint(Point::interpolate({10, 10}, {0, 0}, 0.25), 2.5, 2.5);
    Point p(3, 4);
    EXPECT_DOUBLE_EQ(p.length(), 5);
    p.normalize(10);
    expectPoint(p, 6, 8);
    expectPoint(Point::polar(2, std::numbers::pi / 2), 0, 2);
    EXPECT_DOUBLE_EQ(Point::distance({0, 0}, {3, 4}), 5);
}
