#pragma once
namespace pimora {

// Overshooting easing. The default overshoots are 5 (in), 0.3 (out) and 3 (in-out), not the
// published 1.70158. The four-argument forms take the default.
class Back {
public:
    Back() = delete;
    static double easeIn(double t, double b, double c, double d);
    static double easeIn(double t, double b, double c, double d, double s);
    static double easeOut(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d, double s);
    static double easeInOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d, double s);
};

}  // namespace pimora
