#pragma once
// A point in 2D, with the runtime's helpers.
#include <cmath>

namespace platform {

class Point {
public:
    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    void offset(double dx, double dy) { x += dx; y += dy; }
    // Scales the vector to the given length (a zero vector stays zero).
    void normalize(double thickness);
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    Point clone() const { return *this; }
    void setTo(double x_, double y_) { x = x_; y = y_; }

    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // f = 1 gives a, f = 0 gives b, as the runtime defined it.
    static Point interpolate(const Point& a, const Point& b, double f);
    static Point polar(double len, double angle);

    bool operator==(const Point& o) const { return equals(o); }
};

}  // namespace platform
