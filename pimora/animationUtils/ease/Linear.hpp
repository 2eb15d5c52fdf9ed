#pragma once
namespace pimora {

// No easing: all four functions are c*t/d + b.
class Linear {
public:
    Linear() = delete;
    static constexpr int power = 0;
    static double easeNone(double t, double b, double c, double d);
    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

}  // namespace pimora
