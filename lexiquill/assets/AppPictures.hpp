#pragma once
// The app's pictures from its sprite atlas "mainAtlas", scaled by the GUI scaling factor (or the
// factor given). A picture that cannot be had (the atlas not created yet) raises a plain error
// naming it, rather than leaving a control without its picture.
#include <cmath>

#include "platform/core/String.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class AppPictures {
public:
    AppPictures() = delete;
    static platform::BitmapPtr picture(const platform::String& name, double scalingFactor = NAN);
};

}  // namespace lexiquill
