#pragma once
#include "platform/core/String.hpp"

namespace pimora {

// One tweened property: its value at ratio 0 and its change up to ratio 1.
struct TweenDesc {
    platform::String prop;
    double start = 0;
    double delta = 0;
};

}  // namespace pimora
