#pragma once
// Plain vector shapes, most of them rasterised at once by BitmapTools::createBitmap (whose
// bounds leave strokes out, so the outer half of an outline is cut off unless padding makes
// room for it). A line colour of 0xFFFFFFFF means no outline.
#include <cstdint>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class ShapeFactory {
public:
    ShapeFactory() = delete;

    static const platform::ClassInfo& staticClassInfo();

    static constexpr uint32_t NO_LINE = 0xFFFFFFFF;

    // A rectangle from (0, 0); outlined (alpha 1, pixel hinting) only with a line colour and a
    // thickness other than 0.
    static platform::BitmapPtr createRect(double width, double height, uint32_t color = 0, double alpha = 1,
                                          uint32_t lineColor = NO_LINE, uint32_t lineThickness = 0, int padX = 0,
                                          int padY = 0, bool smooth = true);
    // A circle centred on (0, 0): its box plus padding.
    static platform::BitmapPtr createCirc(int radius, uint32_t color = 0, double alpha = 1, uint32_t lineColor = NO_LINE,
                                          uint32_t lineThickness = 0, int padX = 0, int padY = 0, bool smooth = true);
    // A circle centred on (radius, radius).
    static platform::SpritePtr createCircSprite(double radius, uint32_t color = 0, double alpha = 1,
                                                uint32_t lineColor = NO_LINE, uint32_t lineThickness = 0);
    // A rectangle with the chosen corners rounded by quadratic segments whose control point
    // is the corner; always outlined (thickness 0 is the thinnest line).
    static platform::BitmapPtr customRoundRect(int width, int height, int cornerRadius, uint32_t fillColor = 0xFFFFFF,
                                               uint32_t lineColor = 0, double fillAlpha = 1, double lineAlpha = 1,
                                               double lineThickness = 1, bool topLeft = true, bool topRight = true,
                                               bool bottomRight = false, bool bottomLeft = false, int padX = 0,
                                               int padY = 0, bool smooth = true);
    // The same drawn into the given sprite (its drawing cleared first) or a new one.
    static platform::SpritePtr customRoundRectSprite(int width, int height, int cornerRadius,
                                                     uint32_t fillColor = 0xFFFFFF, uint32_t lineColor = 0,
                                                     double fillAlpha = 1, double lineAlpha = 1, double lineThickness = 1,
                                                     bool topLeft = true, bool topRight = true, bool bottomRight = false,
                                                     bool bottomLeft = false, platform::SpritePtr sprite = nullptr);
    // The corner path filled with a linear gradient of opaque colours at the stops 50 .. 250
    // (one colour: a single stop at 50); no outline, whatever the line arguments say.
    static platform::SpritePtr customRoundGradientRect(int width, int height, int cornerRadius,
                                                       const std::vector<uint32_t>& fillColors, uint32_t lineColor = 0,
                                                       double fillAlpha = 1, double lineAlpha = 1,
                                                       double lineThickness = 1, double rotation = 1.57,
                                                       bool topLeft = true, bool topRight = true,
                                                       bool bottomRight = false, bool bottomLeft = false);
    static platform::SpritePtr customGradientRect(double width, double height, double rotation,
                                                  const std::vector<uint32_t>& fillColors,
                                                  const std::vector<double>& alphas, const std::vector<double>& ratios);
    // Pointing up: apex (w/2, 0), (w, h), (0, h). Down: (w, 0), (w/2, h), (0, 0).
    static platform::BitmapPtr createTringle(bool pointingUp, uint32_t width, uint32_t height, uint32_t color = 0,
                                             double alpha = 1, uint32_t lineColor = NO_LINE, uint32_t lineThickness = 0,
                                             int padX = 0, int padY = 0, bool smooth = true);
    // A horizontal line from (0, 0) to (width, 0), drawn only with a colour and a thickness.
    static platform::SpritePtr createLine(double width, int thickness, uint32_t color, double alpha = 1);

    // The corner path (begun fill and line style are the caller's).
    static void drawCornerPath(platform::Graphics& g, double w, double h, double r, bool topLeft, bool topRight,
                               bool bottomRight, bool bottomLeft);
};

}  // namespace pimora
