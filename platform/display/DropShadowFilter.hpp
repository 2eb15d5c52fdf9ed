#pragma once
#include <cstdint>

#include "platform/display/BitmapFilter.hpp"

namespace platform {

// A glow moved by `distance` pixels towards `angle` degrees (0 = right, 90 = down); inner
// shadows fall inside the object, hideObject leaves the object out and keeps its shadow.
class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, uint32_t color = 0, double alpha = 1,
                              double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                              bool inner = false, bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}

    double distance;
    double angle;
    uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
    bool hideObject;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    Extent extent() const override;
    void apply(cairo_surface_t* surface) const override;
    // The shadow's offset in whole pixels, at most kMaxOffset either way (farther than any
    // bitmap or layer reaches).
    static constexpr int kMaxOffset = 32767;
    int offsetX() const;
    int offsetY() const;
};

}  // namespace platform
