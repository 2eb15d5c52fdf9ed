/*
 * Rescales, blends and builds points from polar coordinates. For example, normalize(10) turns (3,
 * 4) into (6, 8), and polar() takes its angle in radians.
 */
#include "platform/geom/Point.hpp"

namespace platform {

void Point::normalize(double thickness) {
    double len = length();
    if (len == 0) return;
    x = x / len * thickness;
    y = y / len * thickness;
}

Point Point::interpolate(const Point& a, const Point& b, double f) {
    return {b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f};
}

Point Point::polar(double len, double angle) {
    return {len * std::cos(angle), len * std::sin(angle)};
}

}  // namespace platform
