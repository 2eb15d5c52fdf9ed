/*
 * Draws simple shapes through the platform's Graphics and hands them back as vector sprites or as
 * bitmaps. The filled shapes follow one order: begin the fill, set any line style, trace the path,
 * end the fill. Methods returning a bitmap draw into a temporary shape or sprite and pass it to
 * BitmapTools::createBitmap. The rounded rectangles share drawCornerPath, which only adds path
 * segments and relies on the fill and line already set.
 */
#include "pimora/utils/ShapeFactory.hpp"

#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/Shape.hpp"
#include "platform/geom/Matrix.hpp"

namespace pimora {

using platform::BitmapPtr;
using platform::Graphics;
using platform::Shape;
using platform::Sprite;
using platform::SpritePtr;

PLATFORM_DEFINE_CLASS_INFO(ShapeFactory, u"utils::ShapeFactory", nullptr)

BitmapPtr ShapeFactory::createRect(double width, double height, uint32_t color, double alpha, uint32_t lineColor,
                                   uint32_t lineThickness, int padX, int padY, bool smooth) {
    auto shape = platform::make<Shape>();
    Graphics& g = shape->graphics();
    g.beginFill(color, alpha);
    if (lineColor != NO_LINE && lineThickness != 0) g.lineStyle(lineThickness, lineColor, 1, true);
    g.drawRect(0, 0, width, height);
    g.endFill();
    return BitmapTools::createBitmap(*shape, padX, padY, smooth);
}

BitmapPtr ShapeFactory::createCirc(int radius, uint32_t color, double alpha, uint32_t lineColor, uint32_t lineThickness,
                                   int padX, int padY, bool smooth) {
    auto shape = platform::make<Shape>();
    Graphics& g = shape->graphics();
    g.beginFill(color, alpha);
    if (lineColor != NO_LINE && lineThickness != 0) g.lineStyle(lineThickness, lineColor, 1, false);
    // The path runs from -radius to radius on both axes, so part of it lies at negative
    // coordinates; createBitmap has to work from the shape's bounds, not from its origin.
    g.drawCircle(0, 0, radius);
    g.endFill();
    return BitmapTools::createBitmap(*shape, padX, padY, smooth);
}

SpritePtr ShapeFactory::createCircSprite(double radius, uint32_t color, double alpha, uint32_t lineColor,
                                         uint32_t lineThickness) {
    auto sprite = platform::make<Sprite>();
    Graphics& g = sprite->graphics();
    g.beginFill(color, alpha);
    if (lineColor != NO_LINE && lineThickness != 0) g.lineStyle(lineThickness, lineColor, 1, false);
    // The sprite is returned as drawn, so the centre is offset to put the circle's box at the
    // sprite's origin: radius 10 covers 0 to 20 on both axes.
    g.drawCircle(radius, radius, radius);
    g.endFill();
    return sprite;
}

void ShapeFactory::drawCornerPath(Graphics& g, double w, double h, double r, bool topLeft, bool topRight,
                                  bool bottomRight, bool bottomLeft) {
    // The path starts low on the left edge, runs up and then round by the top, right and bottom
    // edges, and must end where it began so that the outline closes. With w 100, h 40, r 10 and
    // only topLeft set it goes (0,40), (0,10), curve to (10,0), (100,0), (100,40), (0,40). With
    // bottomLeft set it starts and ends at (0,30). The radius is used as given, so two rounded
    // corners on one side need 2 * r to fit that side, or the path doubles back.
    g.moveTo(0, bottomLeft ? h - r : h);
    if (topLeft) {
        g.lineTo(0, r);
        g.curveTo(0, 0, r, 0);
    } else {
        g.lineTo(0, 0);
    }
    if (topRight) {
        g.lineTo(w - r, 0);
        g.curveTo(w, 0, w, r);
    } else {
        g.lineTo(w, 0);
    }
    if (bottomRight) {
        g.lineTo(w, h - r);
        g.curveTo(w, h, w - r, h);
    } else {
        g.lineTo(w, h);
    }
    if (bottomLeft) {
        g.lineTo(r, h);
        g.curveTo(0, h, 0, h - r);
    } else {
        g.lineTo(0, h);
    }
}

BitmapPtr ShapeFactory::customRoundRect(int width, int height, int cornerRadius, uint32_t fillColor, uint32_t lineColor,
                                        double fillAlpha, double lineAlpha, double lineThickness, bool topLeft,
                                        bool topRight, bool bottomRight, bool bottomLeft, int padX, int padY,
                                        bool smooth) {
    SpritePtr sprite = customRoundRectSprite(width, height, cornerRadius, fillColor, lineColor, fillAlpha, lineAlpha,
                                             lineThickness, topLeft, topRight, bottomRight, bottomLeft);
    return BitmapTools::createBitmap(*sprite, padX, padY, smooth);
}

SpritePtr ShapeFactory::customRoundRectSprite(int width, int height, int cornerRadius, uint32_t fillColor,
                                              uint32_t lineColor, double fillAlpha, double lineAlpha,
                                              double lineThickness, bool topLeft, bool topRight, bool bottomRight,
                                              bool bottomLeft, SpritePtr sprite) {
    if (!sprite) sprite = platform::make<Sprite>();
    Graphics& g = sprite->graphics();
    // A sprite passed in may already hold a drawing, which would otherwise stay under the new one.
    g.clear();
    g.beginFill(fillColor, fillAlpha);
    // Set without a test, unlike in createRect: NO_LINE has no special meaning here and is passed
    // on as a colour.
    g.lineStyle(lineThickness, lineColor, lineAlpha, true);
    drawCornerPath(g, width, height, cornerRadius, topLeft, topRight, bottomRight, bottomLeft);
    g.endFill();
    return sprite;
}

SpritePtr ShapeFactory::customRoundGradientRect(int width, int height, int cornerRadius,
                                                const std::vector<uint32_t>& fillColors, uint32_t /*lineColor*/,
                                                double /*fillAlpha*/, double /*lineAlpha*/, double /*lineThickness*/,
                                                double rotation, bool topLeft, bool topRight, bool bottomRight,
                                                bool bottomLeft) {
    const size_t n = fillColors.size();
    std::vector<double> alphas(n, 1.0);
    std::vector<double> ratios;
    // The stops are spread evenly over 50 to 250: two colours give 50 and 250, three give 50, 150
    // and 250. The test on n keeps a single colour from dividing zero by zero.
    for (size_t i = 0; i < n; ++i) ratios.push_back(n > 1 ? 50 + i * 200.0 / (n - 1) : 50);
    platform::Matrix box;
    // The gradient box has the size of the shape, so the colours are laid out over its whole area.
    box.createGradientBox(width, height, rotation, 0, 0);
    auto sprite = platform::make<Sprite>();
    Graphics& g = sprite->graphics();
    g.beginGradientFill(platform::GradientType::LINEAR, fillColors, alphas, ratios, box);
    drawCornerPath(g, width, height, cornerRadius, topLeft, topRight, bottomRight, bottomLeft);
    g.endFill();
    return sprite;
}

SpritePtr ShapeFactory::customGradientRect(double width, double height, double rotation,
                                           const std::vector<uint32_t>& fillColors, const std::vector<double>& alphas,
                                           const std::vector<double>& ratios) {
    platform::Matrix box;
    box.createGradientBox(width, height, rotation, 0, 0);
    auto sprite = platform::make<Sprite>();
    Graphics& g = sprite->graphics();
    // Colours, alphas and ratios go on as given, with no check here that their lengths agree; the
    // caller has to supply one alpha and one ratio for each colour.
    g.beginGradientFill(platform::GradientType::LINEAR, fillColors, alphas, ratios, box);
    g.drawRect(0, 0, width, height);
    g.endFill();
    return sprite;
}

BitmapPtr ShapeFactory::createTringle(bool pointingUp, uint32_t width, uint32_t height, uint32_t color, double alpha,
                                      uint32_t lineColor, uint32_t lineThickness, int padX, int padY, bool smooth) {
    // Converting first keeps the halving below out of integer arithmetic: a width of 5 puts the
    // apex at 2.5, not 2.
    const double w = width;
    const double h = height;
    auto shape = platform::make<Shape>();
    Graphics& g = shape->graphics();
    g.beginFill(color, alpha);
    if (lineColor != NO_LINE && lineThickness != 0) g.lineStyle(lineThickness, lineColor, 1, true);
    if (pointingUp) {
        g.moveTo(w / 2, 0);
        g.lineTo(w, h);
        g.lineTo(0, h);
        // Returning to the first point gives the third side its outline as well.
        g.lineTo(w / 2, 0);
    } else {
        g.moveTo(w, 0);
        g.lineTo(w / 2, h);
        g.lineTo(0, 0);
        g.lineTo(w, 0);
    }
    g.endFill();
    return BitmapTools::createBitmap(*shape, padX, padY, smooth);
}

SpritePtr ShapeFactory::createLine(double width, int thickness, uint32_t color, double alpha) {
    auto sprite = platform::make<Sprite>();
    // Without a colour or a thickness the sprite comes back empty rather than null, so the caller
    // needs no separate case.
    if (color != NO_LINE && thickness != 0) {
        Graphics& g = sprite->graphics();
        g.lineStyle(thickness, color, alpha);
        g.moveTo(0, 0);
        g.lineTo(width, 0);
    }
    return sprite;
}

}  // namespace pimora
