/*
 * Third-power curves from b to b + c over d, which must not be zero.
 */
#include "pimora/animationUtils/ease/Cubic.hpp"

namespace pimora {

double Cubic::easeIn(double t, double b, double c, double d) {
    double u = t / d;
    return c * u * u * u + b;
}

double Cubic::easeOut(double t, double b, double c, double d) {
    double u = t / d - 1;
    return c * (u * u * u + 1) + b;
}

double Cubic::easeInOut(double t, double b, double c, double d) {
    double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u + b;
    // Shifts the second half to end at zero: u = 1.5 becomes -0.5 and gives 0.9375 of c.
    u -= 2;
    return c / 2 * (u * u * u + 2) + b;
}

}  // namespace pimora
