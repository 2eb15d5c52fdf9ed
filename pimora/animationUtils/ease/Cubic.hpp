#pragma once
namespace pimora {

// The cubic easing equations; easeInOut is the screen transitions' default ease.
class Cubic {
public:
    Cubic() = delete;
    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

}  // namespace pimora
