/*
 * Splits packed RGB colours into channels, computes on them as separate numbers and packs the
 * results again, and draws gradient-filled rectangles into sprites. The colour operations unpack
 * through the small channel readers; those that can leave the byte range pack through RGBtoHex,
 * which clamps, while darken and the blend keep their channels in range themselves. The four
 * public gradient operations differ just in the arguments they hand to one shared drawing helper.
 * Nothing is kept between calls.
 */
#include "pimora/utils/ColorUtils.hpp"

#include <algorithm>

#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"

namespace pimora {

using platform::Graphics;

PLATFORM_DEFINE_CLASS_INFO(ColorUtils, u"utils::ColorUtils", nullptr)

namespace {

uint32_t red(uint32_t c) { return (c >> 16) & 0xFF; }
uint32_t green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t blue(uint32_t c) { return c & 0xFF; }

// Clamped to 0..255 and truncated; what is not a number packs as 0.
uint32_t channel(double v) {
    // The test comes first because clamp lets NaN through, and casting NaN to an integer is
    // undefined.
    if (std::isnan(v)) return 0;
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
}

// Shared body of the gradient operations. An empty alpha list becomes one opaque entry per colour;
// an empty ratio list is passed on as it is. Both lists are taken by value so that they can be
// filled in and moved.
void gradientFill(platform::Sprite& sprite, const std::vector<uint32_t>& colors, std::vector<double> alphas,
                  std::vector<double> ratios, double width, double height, double rotation, bool rounded,
                  uint32_t fillette, uint32_t outlineColor, double outlineThickness) {
    if (alphas.empty()) alphas.assign(colors.size(), 1.0);
    platform::Matrix box;
    // The gradient box has the size and origin of the shape drawn below, so the colours run over
    // exactly that area.
    box.createGradientBox(width, height, rotation, 0, 0);
    Graphics& g = sprite.graphics();
    g.beginGradientFill(platform::GradientType::LINEAR, colors, std::move(alphas), std::move(ratios), box);
    // Fill and line style must both be set before the shape is drawn, since they apply to what
    // follows.
    if (outlineColor != ColorUtils::NO_OUTLINE) g.lineStyle(outlineThickness, outlineColor, 1, true);
    if (rounded) g.drawRoundRect(0, 0, width, height, fillette, fillette);
    else g.drawRect(0, 0, width, height);
    g.endFill();
}

}  // namespace

uint32_t ColorUtils::darken(uint32_t color, uint32_t amount) {
    // The channels are unsigned, so a plain subtraction would wrap to a huge value. Darkening
    // 0x102030 by 0x18 gives 0x000818: red is below the amount and stops at 0. Bits above red are
    // dropped.
    auto less = [amount](uint32_t c) { return c < amount ? 0u : c - amount; };
    return (less(red(color)) << 16) | (less(green(color)) << 8) | less(blue(color));
}

uint32_t ColorUtils::RGBtoHex(double r, double g, double b) {
    // Each channel is at most 255 after clamping, so the three products cannot run into each
    // other: (300, -5, 127.9) packs as 0xFF007F.
    return channel(r) * 65536 + channel(g) * 256 + channel(b);
}

std::array<uint32_t, 4> ColorUtils::HexToRGB(uint32_t color) {
    return {red(color), green(color), blue(color), (color >> 24) & 0xFF};
}

double ColorUtils::Intencity(uint32_t color) {
    const double r = red(color), g = green(color), b = blue(color);
    return std::sqrt(r * r + g * g + b * b);
}

uint32_t ColorUtils::SetIntencity(uint32_t color, double intensity) {
    // For black the divisor is 0, so the factor is infinite or NaN, and 0 times it is NaN;
    // RGBtoHex packs that as 0. Otherwise 0x640000 has intensity 100, and asking for 50 gives
    // factor 0.5 and 0x320000.
    const double factor = std::clamp(intensity, 0.0, MAX_INTENCITY) / Intencity(color);
    auto scaled = [factor](uint32_t c) {
        const double v = c * factor;
        // Clamping can leave the result short of the requested intensity: pure red scaled to the
        // maximum stays at 255, as its other channels are 0.
        return std::isnan(v) ? v : std::clamp(v, 0.0, 255.0);
    };
    return RGBtoHex(scaled(red(color)), scaled(green(color)), scaled(blue(color)));
}

std::array<double, 3> ColorUtils::rgbToHsl(double red, double green, double blue) {
    const double r = red / 255, g = green / 255, b = blue / 255;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    double hue = 0;
    // Greys skip this block and keep hue 0, which also avoids dividing by a zero difference.
    if (max != min) {
        const double d = max - min;
        // The largest channel picks the third of the colour circle, counted in sixths. Adding 6
        // when green is below blue keeps the hue from going negative: (255, 0, 128) gives about
        // 5.5, then 0.916 of a turn.
        if (max == r) hue = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g) hue = (b - r) / d + 2;
        else hue = (r - g) / d + 4;
        hue /= 6;
    }
    // Black would divide 0 by 0, so its saturation is set to 0.
    const double saturation = max == 0 ? 0 : (max - min) / max;
    return {hue, saturation, max};
}

// Takes other units than rgbToHsl returns: multiply that hue by 360 and the other two by 100
// first.
std::array<double, 3> ColorUtils::hslToRgb(double hue, double saturation, double value) {
    const double s = saturation / 100;
    const double v = value / 100;
    // Hue 360 wraps to sector 0. Hue -30 gives -1, which matches no branch below and leaves all
    // channels 0.
    const double sector = std::fmod(std::floor(hue / 60), 6.0);  // the dividend's sign, as the runtime's %
    // Position within the sector, 0 up to 1. Hue 90, saturation 100, value 50 gives sector 1 and f
    // 0.5, so p is 0, q is 0.25 and the result is (63.75, 127.5, 0).
    const double f = hue / 60 - std::floor(hue / 60);
    const double p = v * (1 - s);
    const double q = v * (1 - f * s);
    const double t = v * (1 - (1 - f) * s);
    double r = 0, g = 0, b = 0;
    if (sector == 0) r = v, g = t, b = p;
    else if (sector == 1) r = q, g = v, b = p;
    else if (sector == 2) r = p, g = v, b = t;
    else if (sector == 3) r = p, g = q, b = v;
    else if (sector == 4) r = t, g = p, b = v;
    else if (sector == 5) r = v, g = p, b = q;
    return {r * 255, g * 255, b * 255};
}

uint32_t ColorUtils::getBetweenColourByPercent(double fraction, uint32_t highColor, uint32_t lowColor) {
    const double f = std::isnan(fraction) ? fraction : std::clamp(fraction, 0.0, 1.0);
    auto mix = [f](uint32_t high, uint32_t low) {
        // The cast to double matters: unsigned low minus high would wrap whenever low is smaller.
        // From 200 to 100 at 0.25 gives 175. A NaN fraction ends as black.
        const double v = std::trunc(high + (static_cast<double>(low) - high) * f);
        return std::isnan(v) ? 0u : static_cast<uint32_t>(v);
    };
    return mix(red(highColor), red(lowColor)) * 65536 + mix(green(highColor), green(lowColor)) * 256 +
           mix(blue(highColor), blue(lowColor));
}

std::vector<uint32_t> ColorUtils::getHarmonies(uint32_t color, double w) {
    const double r = red(color), g = green(color), b = blue(color);
    return {RGBtoHex(r, g, w), RGBtoHex(r, w, b), RGBtoHex(w, g, b),
            RGBtoHex(r, w, w), RGBtoHex(w, g, w), RGBtoHex(w, w, b)};
}

void ColorUtils::tint(platform::DisplayObject& obj, uint32_t color) {
    // Zero multipliers discard the old channels and the offsets supply the new ones; alpha has
    // multiplier 1 and offset 0.
    obj.setColorTransform(platform::ColorTransform(0, 0, 0, 1, red(color), green(color), blue(color), 0));
}

void ColorUtils::GradientVerticalRoundedRectFillSprite(platform::Sprite& sprite, const std::vector<uint32_t>& colors,
                                                       double width, double height, uint32_t fillette,
                                                       uint32_t outlineColor, double outlineThickness) {
    // A quarter turn makes the gradient run downwards instead of left to right.
    gradientFill(sprite, colors, {}, {}, width, height, M_PI / 2, true, fillette, outlineColor, outlineThickness);
}

void ColorUtils::GradientVerticalRectFillSprite(platform::Sprite& sprite, const std::vector<uint32_t>& colors,
                                                double width, double height, double rotation, uint32_t outlineColor,
                                                double outlineThickness) {
    gradientFill(sprite, colors, {}, {}, width, height, rotation, false, 0, outlineColor, outlineThickness);
}

void ColorUtils::GradientVerticalRoundedRectFillSpriteWithAlphas(platform::Sprite& sprite,
                                                                 const std::vector<uint32_t>& colors,
                                                                 const std::vector<double>& alphas, double width,
                                                                 double height, uint32_t fillette,
                                                                 uint32_t outlineColor, double outlineThickness) {
    gradientFill(sprite, colors, alphas, {}, width, height, M_PI / 2, true, fillette, outlineColor, outlineThickness);
}

void ColorUtils::GradientVerticalRoundedRectFillSpriteRatios(platform::Sprite& sprite,
                                                             const std::vector<uint32_t>& colors,
                                                             const std::vector<double>& ratios, double width,
                                                             double height, uint32_t fillette, uint32_t outlineColor,
                                                             double outlineThickness) {
    // An empty ratio list leaves the stops empty too, the same input the variants without ratios
    // pass.
    std::vector<double> stops;
    for (double r : ratios) stops.push_back(r * 255);
    gradientFill(sprite, colors, {}, stops, width, height, M_PI / 2, true, fillette, outlineColor, outlineThickness);
}

}  // namespace pimora
