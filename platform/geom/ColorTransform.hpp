#pragma once
// Per-channel colour transformation: channel' = channel * multiplier + offset (offsets in
// 0..255 units), clamped to 0..255.
#include <cstdint>

namespace platform {

class ColorTransform {
public:
    ColorTransform() = default;
    ColorTransform(double redMul, double greenMul, double blueMul, double alphaMul = 1,
                   double redOff = 0, double greenOff = 0, double blueOff = 0, double alphaOff = 0)
        : redMultiplier(redMul), greenMultiplier(greenMul), blueMultiplier(blueMul),
          alphaMultiplier(alphaMul), redOffset(redOff), greenOffset(greenOff), blueOffset(blueOff),
          alphaOffset(alphaOff) {}

    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    // The RGB of the offsets.
    uint32_t color() const;
    // Tints fully: the colour multipliers become 0 and the offsets take the colour's
    // channels; alpha is left alone.
    void setColor(uint32_t rgb);

    // this = this applied after second (second's transformation comes first).
    void concat(const ColorTransform& second);

    bool isIdentity() const;
    // Only the alpha multiplier differs from the identity.
    bool isAlphaOnly() const;
    bool equals(const ColorTransform& o) const;
    bool operator==(const ColorTransform& o) const { return equals(o); }

    // Transforms one non-premultiplied channel (0..255) and clamps.
    static uint8_t apply(uint8_t channel, double multiplier, double offset);
    // Transforms a non-premultiplied ARGB pixel.
    uint32_t applyARGB(uint32_t argb) const;
};

}  // namespace platform
