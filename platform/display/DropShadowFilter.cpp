/*
 * Turns distance and angle into a whole-pixel offset, used both for the margins that extent
 * reports and for the shadow that apply draws, so the two agree.
 */
#include "platform/display/DropShadowFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/PixelOps.hpp"

namespace platform {

namespace {

int offsetOf(double v) {
    if (!std::isfinite(v)) return 0;
    const double limit = DropShadowFilter::kMaxOffset;
    // Clamped before rounding, so the result fits an int however large the distance is.
    return int(std::lround(std::clamp(v, -limit, limit)));
}

}  // namespace

int DropShadowFilter::offsetX() const { return offsetOf(distance * std::cos(angle * std::numbers::pi / 180)); }

int DropShadowFilter::offsetY() const { return offsetOf(distance * std::sin(angle * std::numbers::pi / 180)); }

BitmapFilter::Extent DropShadowFilter::extent() const {
    if (inner) return {};
    int ex = PixelOps::blurExtent(blurX, quality), ey = PixelOps::blurExtent(blurY, quality);
    int dx = offsetX(), dy = offsetY();
    // The offset widens only the sides it points to: a blur reach of 2 with offset (3, 3) gives
    // {2, 2, 5, 5}.
    return {ex + std::max(0, -dx), ey + std::max(0, -dy), ex + std::max(0, dx), ey + std::max(0, dy)};
}

void DropShadowFilter::apply(cairo_surface_t* surface) const {
    PixelOps::shadow(surface, {.color = color, .alpha = alpha, .blurX = blurX, .blurY = blurY, .strength = strength,
                               .quality = quality, .inner = inner, .knockout = knockout, .hideObject = hideObject,
                               .dx = offsetX(), .dy = offsetY()});
}

}  // namespace platform
