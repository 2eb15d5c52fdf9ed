#pragma once
// A 2D affine matrix as the runtime defined it: a point maps to
// (a*x + c*y + tx, b*x + d*y + ty); concat(m) applies this matrix first, then m.
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class Matrix {
public:
    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
        *this = Matrix(a_, b_, c_, d_, tx_, ty_);
    }
    void copyFrom(const Matrix& m) { *this = m; }
    Matrix clone() const { return *this; }
    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }
    bool operator==(const Matrix& m) const { return equals(m); }

    // this = this followed by m.
    void concat(const Matrix& m);
    // A matrix without an inverse (determinant 0) becomes the zero matrix with negated
    // translation, as the runtime left it.
    void invert();
    Matrix inverted() const { Matrix m = *this; m.invert(); return m; }
    double determinant() const { return a * d - b * c; }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    // Rotation in radians, applied after the current transformation.
    void rotate(double angle);
    // identity, rotate(rotation), scale(sx, sy), translate(tx, ty).
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
    // The box that maps the gradient square (-819.2..819.2) onto width x height at (tx, ty).
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned box around the transformed corners of r.
    Rectangle transformRect(const Rectangle& r) const;

    // Half the side of the gradient square.
    static constexpr double kGradientHalf = 819.2;
};

// first then second: the matrix that applies first, then second.
inline Matrix operator*(Matrix first, const Matrix& second) {
    first.concat(second);
    return first;
}

}  // namespace platform
