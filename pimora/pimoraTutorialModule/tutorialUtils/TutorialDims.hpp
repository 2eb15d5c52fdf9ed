#pragma once
// What the two highlights share: the dim with an even-odd hole drawn over (0, 0, stage width +
// margin, stage height + margin), rasterised exactly over that rectangle, shown in place of
// the previous picture on the effects layer.
#include <functional>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class TutorialDims {
public:
    TutorialDims() = delete;
    static void show(platform::Sprite& dim, platform::BitmapPtr& picture, double margin,
                     const std::function<void(platform::Graphics&)>& drawHole);
    static void destroy(platform::Sprite& dim, platform::BitmapPtr& picture);
};

}  // namespace pimora
