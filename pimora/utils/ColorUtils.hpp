#pragma once
// Colour maths on 24-bit RGB values (red in bits 16-23) with channels 0..255, and gradient
// fills. rgbToHsl and hslToRgb use the HSV model, whatever their names say.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class ColorUtils {
public:
    ColorUtils() = delete;

    static const platform::ClassInfo& staticClassInfo();

    static constexpr uint32_t NO_OUTLINE = 0xFFFFFFFF;
    // The intensity of white: sqrt(3 * 255^2).
    static inline const double MAX_INTENCITY = std::sqrt(3.0 * 255 * 255);

    // Each channel minus the amount, 0 where it is smaller.
    static uint32_t darken(uint32_t color, uint32_t amount);
    // Channels clamped to 0..255 and truncated (not a number: 0).
    static uint32_t RGBtoHex(double red, double green, double blue);
    // Red, green, blue and the top byte.
    static std::array<uint32_t, 4> HexToRGB(uint32_t color);
    static double Intencity(uint32_t color);
    // The colour scaled to the intensity (clamped to 0..MAX_INTENCITY); black stays black.
    static uint32_t SetIntencity(uint32_t color, double intensity);
    // Hue as a fraction of a turn, saturation and value, each 0..1.
    static std::array<double, 3> rgbToHsl(double red, double green, double blue);
    // Hue in degrees, saturation and value in percent; channels 0..255, not rounded. A
    // negative hue gives black.
    static std::array<double, 3> hslToRgb(double hue, double saturation, double value);
    // The colour the fraction (clamped to 0..1) of the way from high to low.
    static uint32_t getBetweenColourByPercent(double fraction, uint32_t highColor, uint32_t lowColor);
    // (r, g, w), (r, w, b), (w, g, b), (r, w, w), (w, g, w), (w, w, b).
    static std::vector<uint32_t> getHarmonies(uint32_t color, double weight);
    // Every pixel takes the colour and keeps its alpha.
    static void tint(platform::DisplayObject& obj, uint32_t color);

    // Linear gradient fills into the sprite's drawing (not cleared), top colour first, with an
    // outline (alpha 1, pixel hinting) unless its colour is 0xFFFFFFFF.
    static void GradientVerticalRoundedRectFillSprite(platform::Sprite& sprite, const std::vector<uint32_t>& colors,
                                                      double width, double height, uint32_t fillette,
                                                      uint32_t outlineColor = NO_OUTLINE, double outlineThickness = 1);
    static void GradientVerticalRectFillSprite(platform::Sprite& sprite, const std::vector<uint32_t>& colors,
                                               double width, double height, double rotation = M_PI / 2,
                                               uint32_t outlineColor = NO_OUTLINE, double outlineThickness = 1);
    static void GradientVerticalRoundedRectFillSpriteWithAlphas(platform::Sprite& sprite,
                                                                const std::vector<uint32_t>& colors,
                                                                const std::vector<double>& alphas, double width,
                                                                double height, uint32_t fillette,
                                                                uint32_t outlineColor = NO_OUTLINE,
                                                                double outlineThickness = 1);
    // Stops at the fractions (0..1) times 255.
    static void GradientVerticalRoundedRectFillSpriteRatios(platform::Sprite& sprite, const std::vector<uint32_t>& colors,
                                                            const std::vector<double>& ratios, double width,
                                                            double height, uint32_t fillette,
                                                            uint32_t outlineColor = NO_OUTLINE,
                                                            double outlineThickness = 1);
};

}  // namespace pimora
