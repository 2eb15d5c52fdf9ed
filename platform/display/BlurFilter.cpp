/*
 * Passes the same two blur sizes and pass count to PixelOps for the margin and for the blur
 * itself, so both agree.
 */
#include "platform/display/BlurFilter.hpp"

#include "platform/display/PixelOps.hpp"

namespace platform {

BitmapFilter::Extent BlurFilter::extent() const {
    int ex = PixelOps::blurExtent(blurX, quality), ey = PixelOps::blurExtent(blurY, quality);
    return {ex, ey, ex, ey};
}

void BlurFilter::apply(cairo_surface_t* surface) const { PixelOps::blur(surface, blurX, blurY, quality); }

}  // namespace platform
