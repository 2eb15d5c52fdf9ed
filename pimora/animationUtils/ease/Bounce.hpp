/*
 * Declares stateless bounce curves with the signature the tween engine takes as an ease.
 */
#pragma once
namespace pimora {

class Bounce {
public:
    Bounce() = delete;
    static double easeOut(double t, double b, double c, double d);
    static double easeIn(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

}  // namespace pimora
