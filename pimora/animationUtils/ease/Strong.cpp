/*
 * Fifth-power curves, with a much slower start or end than the cubic ones.
 */
#include "pimora/animationUtils/ease/Strong.hpp"

namespace pimora {

double Strong::easeIn(double t, double b, double c, double d) {
    double u = t / d;
    return c * u * u * u * u * u + b;
}

double Strong::easeOut(double t, double b, double c, double d) {
    double u = t / d - 1;
    return c * (u * u * u * u * u + 1) + b;
}

double Strong::easeInOut(double t, double b, double c, double d) {
    double u = t / (d / 2);
    // At a quarter of d, u is 0.5 and the result is b plus 1/64 of c.
    if (u < 1) return c / 2 * u * u * u * u * u + b;
    u -= 2;
    return c / 2 * (u * u * u * u * u + 2) + b;
}

double Strong::easeNone(double t, double b, double c, double d) { return c * t / d + b; }

}  // namespace pimora
