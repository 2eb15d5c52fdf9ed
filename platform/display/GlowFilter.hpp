#pragma once
#include <cstdint>

#include "platform/display/BitmapFilter.hpp"

namespace platform {

// A blurred, tinted copy of the object's alpha, around it (outer) or inside its edges (inner);
// knockout leaves only the glow.
class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}

    uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    Extent extent() const override;
    void apply(cairo_surface_t* surface) const override;
};

}  // namespace platform
