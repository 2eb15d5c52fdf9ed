/*
 * Keeps blur settings that callers may change freely; extent() and apply() read them when called,
 * so they must stay the same between reserving room and filtering.
 */
#pragma once
#include "platform/display/BitmapFilter.hpp"

namespace platform {

// Box blur of every channel, repeated `quality` times.
class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}

    double blurX;
    double blurY;
    int quality;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    Extent extent() const override;
    void apply(cairo_surface_t* surface) const override;
};

}  // namespace platform
