/*
 * Joins four parabolas of equal curvature into a bounce that settles on b + c; the in form mirrors
 * it in time and value, and the in-out form plays both at half scale.
 */
#include "pimora/animationUtils/ease/Bounce.hpp"

namespace pimora {

double Bounce::easeOut(double t, double b, double c, double d) {
    double u = t / d;
    if (u < 0.36363636363636365) return c * (7.5625 * u * u) + b;
    if (u < 0.7272727272727273) {
        // Centres u on this arc, so u = 0.5 gives 0.765625 of c.
        u -= 0.5454545454545454;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (u < 0.9090909090909091) {
        u -= 0.8181818181818182;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    u -= 0.9545454545454546;
    return c * (7.5625 * u * u + 0.984375) + b;
}

double Bounce::easeIn(double t, double b, double c, double d) { return c - easeOut(d - t, 0, c, d) + b; }

double Bounce::easeInOut(double t, double b, double c, double d) {
    if (t < d / 2) return easeIn(t * 2, 0, c, d) * 0.5 + b;
    return easeOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

}  // namespace pimora
