#pragma once
// The scale that fits a picture inside a box, keeping its aspect ratio.
#include <cmath>
#include <cstdint>

#include "platform/core/ClassInfo.hpp"

namespace platform {
class DisplayObject;
}

namespace pimora {

class Bounds;

class LiquidUtils {
public:
    static const platform::ClassInfo& staticClassInfo();
    LiquidUtils() = delete;

    // One NaN size: the other axis's ratio. Two numbers: the width ratio when the source is
    // relatively wider, else (ties too) the height ratio. Both NaN: a plain error.
    static double getScalingFactor(int32_t origWidth, int32_t origHeight, double newWidth, double newHeight);
    // The fit of the object (its size cut to whole numbers) into the box, or scale when that
    // is a number smaller than the fit.
    static double getBoundedScaling(platform::DisplayObject& dobj, const Bounds& bounds, double scale = NAN);
};

}  // namespace pimora
