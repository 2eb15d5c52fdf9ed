#include "platform/display/GlowFilter.hpp"

#include "platform/display/PixelOps.hpp"

namespace platform {

BitmapFilter::Extent GlowFilter::extent() const {
    if (inner) return {};
    int ex = PixelOps::blurExtent(blurX, quality), ey = PixelOps::blurExtent(blurY, quality);
    return {ex, ey, ex, ey};
}

void GlowFilter::apply(cairo_surface_t* surface) const {
    PixelOps::Shadow s;
    s.color = color;
    s.alpha = alpha;
    s.blurX = blurX;
    s.blurY = blurY;
    s.strength = strength;
    s.quality = quality;
    s.inner = inner;
    s.knockout = knockout;
    PixelOps::shadow(surface, s);
}

}  // namespace platform
