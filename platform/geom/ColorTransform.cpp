/*
 * Applies, combines and compares linear colour transformations with a multiplier and an offset per
 * channel. Fields stay unclamped doubles while transformations are combined; limits to 0..255 come
 * in only when a pixel is transformed or the offsets are read as a colour.
 */
#include "platform/geom/ColorTransform.hpp"

#include <cmath>

namespace platform {

namespace {
int channelOf(double offset) {
    // Written as a negated test so that NaN also gives 0. Fractions are cut off, not rounded:
    // 127.9 gives 127.
    if (!(offset > 0)) return 0;
    if (offset > 255) return 255;
    return static_cast<int>(offset);
}
}  // namespace

uint32_t ColorTransform::color() const {
    return static_cast<uint32_t>(channelOf(redOffset) << 16 | channelOf(greenOffset) << 8 |
                                 channelOf(blueOffset));
}

void ColorTransform::setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

// Offsets must be updated before the multipliers, because they need this transformation's old
// ones. With multiplier 0.5 and offset 10 here, and 2 and 20 in s, the result is multiplier 1 and
// offset 10 + 0.5 * 20 = 20. A channel of 40 then gives 60, the same as going through 100 in two
// steps.
void ColorTransform::concat(const ColorTransform& s) {
    redOffset += redMultiplier * s.redOffset;
    greenOffset += greenMultiplier * s.greenOffset;
    blueOffset += blueMultiplier * s.blueOffset;
    alphaOffset += alphaMultiplier * s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

bool ColorTransform::isIdentity() const {
    return alphaMultiplier == 1 && isAlphaOnly();
}

bool ColorTransform::isAlphaOnly() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
           greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

bool ColorTransform::equals(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

uint8_t ColorTransform::apply(uint8_t channel, double multiplier, double offset) {
    double v = channel * multiplier + offset;
    // NaN lands here as well as negative values. The two range checks keep the rounded result
    // within a byte: 100 * 1.5 + 20 gives 170, while 200 * 1.5 is capped at 255.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

uint32_t ColorTransform::applyARGB(uint32_t argb) const {
    uint32_t a = apply(argb >> 24, alphaMultiplier, alphaOffset);
    uint32_t r = apply((argb >> 16) & 0xFF, redMultiplier, redOffset);
    uint32_t g = apply((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    uint32_t b = apply(argb & 0xFF, blueMultiplier, blueOffset);
    return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace platform
