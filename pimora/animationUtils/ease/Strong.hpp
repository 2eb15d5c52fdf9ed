#pragma once
namespace pimora {

// Quintic easing (the fifth power, although power reads 4).
class Strong {
public:
    Strong() = delete;
    static constexpr int power = 4;
    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
    // Nothing uses it; it moves linearly.
    static double easeNone(double t, double b, double c, double d);
};

}  // namespace pimora
