#pragma once
// Easing functions as values. An easing function maps (t elapsed, b start, c change, d
// duration) to a real; tween option objects carry it under "ease" as a function Value. A Value
// made by of() remembers the native function behind it, so the tween engine calls that
// directly instead of going through the dynamic call.
#include "platform/core/Value.hpp"

namespace pimora {

using EaseFunction = double (*)(double t, double b, double c, double d);

class Ease {
public:
    Ease() = delete;

    // The same Value (same identity) for the same function every time.
    static platform::Value of(EaseFunction fn);
    // The native function behind a Value made by of(); null for any other value.
    static EaseFunction nativeOf(const platform::Value& ease);
};

}  // namespace pimora
