/*
 * Constant-speed motion under each of the usual ease names, so it can replace any other ease; d
 * must not be zero.
 */
#include "pimora/animationUtils/ease/Linear.hpp"

namespace pimora {

double Linear::easeNone(double t, double b, double c, double d) { return c * t / d + b; }
double Linear::easeIn(double t, double b, double c, double d) { return c * t / d + b; }
double Linear::easeOut(double t, double b, double c, double d) { return c * t / d + b; }
double Linear::easeInOut(double t, double b, double c, double d) { return c * t / d + b; }

}  // namespace pimora
