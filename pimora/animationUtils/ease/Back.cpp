/*
 * Cubic curves that run past an end of the range before settling: the weight s pulls the value
 * beyond b at the start, beyond b + c near the end, or both.
 */
#include "pimora/animationUtils/ease/Back.hpp"

namespace pimora {

double Back::easeIn(double t, double b, double c, double d) { return easeIn(t, b, c, d, 5); }

// With s = 5 the lowest point is at u = 5/9, about 0.51 of c short of b.
double Back::easeIn(double t, double b, double c, double d, double s) {
    double u = t / d;
    return c * u * u * ((s + 1) * u - s) + b;
}

double Back::easeOut(double t, double b, double c, double d) { return easeOut(t, b, c, d, 0.3); }

double Back::easeOut(double t, double b, double c, double d, double s) {
    double u = t / d - 1;
    return c * (u * u * ((s + 1) * u + s) + 1) + b;
}

double Back::easeInOut(double t, double b, double c, double d) { return easeInOut(t, b, c, d, 3); }

double Back::easeInOut(double t, double b, double c, double d, double s) {
    double s2 = s * 1.525;
    double u = t / (d / 2);
    if (u < 1) return c / 2 * (u * u * ((s2 + 1) * u - s2)) + b;
    double v = u - 2;
    return c / 2 * (v * v * ((s2 + 1) * v + s2) + 2) + b;
}

}  // namespace pimora
