/*
 * Draws the glow through the shared shadow routine without passing an offset, so its margins are
 * the blur's reach, equal on opposite sides, and none for an inner glow.
 */
#include "platform/display/GlowFilter.hpp"

#include "platform/display/PixelOps.hpp"

namespace platform {

BitmapFilter::Extent GlowFilter::extent() const {
    if (inner) return {};
    int ex = PixelOps::blurExtent(blurX, quality), ey = PixelOps::blurExtent(blurY, quality);
    return {ex, ey, ex, ey};
}

void GlowFilter::apply(cairo_surface_t* surface) const {
    PixelOps::shadow(surface, {.color = color, .alpha = alpha, .blurX = blurX, .blurY = blurY, .strength = strength,
                               .quality = quality, .inner = inner, .knockout = knockout});
}

}  // namespace platform
