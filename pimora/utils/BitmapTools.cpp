/*
 * Draws display objects into rasters, then scales, crops, trims or masks them, and computes points
 * for arcs and waves. The scaling calls on display objects pass the raster from createBitmapData
 * to ScaleBitmapData. The round and rounded-corner cuts mask a raster copy, so the source object
 * is neither moved to another parent nor masked itself. No state is kept between calls. Two
 * functions differ only in the case of their first letter: drawArc draws curves on a sprite,
 * DrawArc returns points.
 */
#include "pimora/utils/BitmapTools.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Number.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

using platform::Bitmap;
using platform::BitmapData;
using platform::BitmapDataPtr;
using platform::BitmapPtr;
using platform::DisplayObject;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;
using platform::Sprite;
using platform::SpritePtr;
using platform::String;

PLATFORM_DEFINE_CLASS_INFO(BitmapTools, u"utils::BitmapTools", nullptr)

namespace {

constexpr double kDegreesToRadians = 0.0174532;  // the arc's own factor, a little short of pi/180

int truncated(double v) { return BitmapData::side(v); }

// The runtime's text of a rectangle.
String rectText(const Rectangle& r) {
    using platform::Number;
    return u"(x=" + Number::toString(r.x) + u", y=" + Number::toString(r.y) + u", w=" + Number::toString(r.width) +
           u", h=" + Number::toString(r.height) + u")";
}

Matrix translation(double tx, double ty) { return Matrix(1, 0, 0, 1, tx, ty); }

// A holder sprite showing the object's raster, as the cuts start from.
SpritePtr rasterHolder(DisplayObject& obj) {
    auto holder = platform::make<Sprite>();
    // The raster starts at 0,0 wherever the object's own content starts, so masks drawn from 0,0
    // line up with it. If the raster cannot be made, the holder gets an empty bitmap.
    holder->addChild(BitmapTools::createBitmap(obj, 0, 0, true));
    return holder;
}

// Builds a live container of raster, mask and optional outline; the callers decide whether to
// flatten it.
SpritePtr filletComposition(DisplayObject& obj, uint32_t fillette, uint32_t outlineColor, double outlineThickness) {
    SpritePtr holder = rasterHolder(obj);
    const double w = holder->width();
    const double h = holder->height();
    auto mask = platform::make<Sprite>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRoundRect(0, 0, w, h, fillette, fillette);
    mask->graphics().endFill();
    auto container = platform::make<Sprite>();
    container->addChild(holder);
    container->addChild(mask);
    holder->setMask(mask);
    if (outlineColor != BitmapTools::NO_OUTLINE) {
        auto outline = platform::make<platform::Shape>();
        outline->graphics().lineStyle(outlineThickness, outlineColor, 1, true);
        outline->graphics().drawRoundRect(0, 0, w, h, fillette, fillette);
        // The outline is a sibling of the holder, so the mask, which is set on the holder alone,
        // does not cut it.
        container->addChild(outline);
    }
    return container;
}

}  // namespace

BitmapDataPtr BitmapTools::createBitmapData(DisplayObject& obj, int xPad, int yPad, bool transparent,
                                            uint32_t fillColor) {
    // Measured in the object's own coordinates, so its position within its parent plays no part.
    Rectangle bounds = obj.getRect(&obj);
    bounds.width += 2.0 * xPad;
    bounds.height += 2.0 * yPad;
    // Tested after padding: an empty object with a padding of 3 yields a blank raster 6 wide and 6
    // high, while without padding the caller gets a 1x1 white one instead of null.
    if (bounds.width <= 0 || bounds.height <= 0) {
        platform::Trace::trace(u"********************ERROR**************** createBitmapData displayObject bounds are 0 " +
                               rectText(bounds));
        return std::make_shared<BitmapData>(1, 1, true, 0xFFFFFFFF);
    }
    auto data = std::make_shared<BitmapData>(truncated(bounds.width), truncated(bounds.height), transparent, fillColor);
    // Moves the top left of the bounds onto the padding. With bounds from x -10, width 40 and xPad
    // 5, the raster is 50 wide and the shift is 15, which leaves 5 free on either side.
    data->draw(obj, translation(xPad - bounds.x, yPad - bounds.y), std::nullopt, u"normal", std::nullopt, false);
    return data;
}

BitmapPtr BitmapTools::createBitmap(DisplayObject& obj, int xPad, int yPad, bool smooth, bool transparent,
                                    uint32_t fillColor) {
    BitmapDataPtr data;
    try {
        data = createBitmapData(obj, xPad, yPad, transparent, fillColor);
    } catch (...) {
        // A raster the platform refuses (too large, a fraction of a pixel) is no picture.
        return platform::make<Bitmap>();
    }
    return platform::make<Bitmap>(data, platform::PixelSnapping::AUTO, smooth);
}

// Padding is added before scaling and grows with the picture: 5 at scale 2 becomes 10. Unlike
// createBitmap, this lets an exception from the raster reach the caller.
BitmapPtr BitmapTools::CreateScaledBitmap(DisplayObject& obj, double scale, uint32_t xPad, uint32_t yPad) {
    return ScaleBitmapData(createBitmapData(obj, static_cast<int>(xPad), static_cast<int>(yPad)), scale, scale);
}

BitmapPtr BitmapTools::getScaledBitmap(DisplayObject& obj, double scale, bool dispose, bool transparent,
                                       uint32_t fillColor) {
    return ScaleBitmapData(createBitmapData(obj, 0, 0, transparent, fillColor), scale, scale, dispose, transparent,
                           fillColor);
}

BitmapPtr BitmapTools::getScaledAxisBitmap(DisplayObject& obj, double scaleX, double scaleY) {
    return ScaleBitmapData(createBitmapData(obj), scaleX, scaleY);
}

BitmapPtr BitmapTools::ScaleBitmapData(const BitmapDataPtr& bmd, double scaleX, double scaleY, bool dispose,
                                       bool transparent, uint32_t fillColor) {
    // NaN for scaleY means the same factor on both axes: a 100x40 source with scaleX 1.5 gives
    // 150x60.
    if (std::isnan(scaleY)) scaleY = scaleX;
    auto data = std::make_shared<BitmapData>(truncated(bmd->width() * std::fabs(scaleX)),
                                             truncated(bmd->height() * std::fabs(scaleY)), transparent, fillColor);
    data->draw(*bmd, Matrix(scaleX, 0, 0, scaleY, 0, 0), std::nullopt, u"normal", std::nullopt, true);
    // Only after the draw, which still reads the source. Whoever else holds bmd is left with a
    // disposed raster, so dispose suits sources made for this one call.
    if (dispose) bmd->dispose();
    return platform::make<Bitmap>(data, platform::PixelSnapping::NEVER, true);
}

// Leaves the source as it is and returns bare data on a transparent ground, with one factor for
// both axes.
BitmapDataPtr BitmapTools::ScaleToBitmapData(const BitmapData& bmd, double scale) {
    auto data = std::make_shared<BitmapData>(truncated(bmd.width() * std::fabs(scale)),
                                             truncated(bmd.height() * std::fabs(scale)), true, 0);
    data->draw(bmd, Matrix(scale, 0, 0, scale, 0, 0), std::nullopt, u"normal", std::nullopt, true);
    return data;
}

// padding is the total for each axis: 20 makes the raster 20 wider and shifts the drawing by 10,
// so an object whose content starts at its origin has 10 free on each side.
BitmapPtr BitmapTools::ReturnFilteredBitmap(DisplayObject& obj, uint32_t padding, bool trimTransparentPixels) {
    auto data = std::make_shared<BitmapData>(truncated(obj.width() + padding), truncated(obj.height() + padding), true, 0);
    data->draw(obj, translation(padding / 2.0, padding / 2.0));
    if (trimTransparentPixels) return trim(*data);
    return platform::make<Bitmap>(data, platform::PixelSnapping::AUTO, true);
}

BitmapPtr BitmapTools::trim(const BitmapData& bmd) {
    // Finds the box around the pixels whose alpha is not 0; the mask leaves colour out of the
    // test, so a nearly clear pixel still counts.
    const Rectangle box = bmd.getColorBoundsRect(0xFF000000, 0, false);
    // A fully transparent source has no such box and gives a 1x1 clear bitmap.
    if (box.width < 1 || box.height < 1)
        return platform::make<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0), platform::PixelSnapping::ALWAYS, true);
    auto data = std::make_shared<BitmapData>(truncated(box.width), truncated(box.height), true, 0);
    data->copyPixels(bmd, box, Point(0, 0));
    return platform::make<Bitmap>(data, platform::PixelSnapping::ALWAYS, true);
}

BitmapDataPtr BitmapTools::CreateSubBitmapData(DisplayObject& obj, const Rectangle& bounds) {
    // A negative corner moves to 0 while the size stays: x -5 with width 20 shows 0 to 20.
    const double x = std::max(0.0, bounds.x);
    const double y = std::max(0.0, bounds.y);
    // Rounded up so that a partly covered last pixel keeps its place: a width of 10.2 gives 11.
    auto data = std::make_shared<BitmapData>(BitmapData::side(std::ceil(bounds.width)),
                                             BitmapData::side(std::ceil(bounds.height)), true, 0);
    data->draw(obj, translation(-x, -y));
    return data;
}

BitmapPtr BitmapTools::CreateSubBitmap(DisplayObject& obj, const Rectangle& bounds) {
    return platform::make<Bitmap>(CreateSubBitmapData(obj, bounds));
}

// Follows the same corner rule as CreateSubBitmapData but does not round the size up. Parts of the
// bounds beyond the source stay clear.
BitmapDataPtr BitmapTools::getSubBitmapData(const BitmapData& bmd, const Rectangle& bounds) {
    const double x = std::max(0.0, bounds.x);
    const double y = std::max(0.0, bounds.y);
    auto data = std::make_shared<BitmapData>(truncated(bounds.width), truncated(bounds.height), true, 0);
    data->draw(bmd, translation(-x, -y));
    return data;
}

BitmapDataPtr BitmapTools::CloneBitmapData(const BitmapData& bmd, const std::optional<Rectangle>& bounds) {
    if (!bounds) return bmd.clone();
    return getSubBitmapData(bmd, *bounds);
}

BitmapPtr BitmapTools::RoundCutImage(DisplayObject& obj) {
    SpritePtr holder = rasterHolder(obj);
    const double w = holder->width();
    const double h = holder->height();
    auto circle = platform::make<Sprite>();
    circle->graphics().beginFill(0);
    // The largest centred circle that fits: a 100x60 raster gets its centre at 50,30 and a radius
    // of 30.
    circle->graphics().drawCircle(w / 2, h / 2, std::min(w / 2, h / 2));
    circle->graphics().endFill();
    auto container = platform::make<Sprite>();
    container->addChild(holder);
    container->addChild(circle);
    holder->setMask(circle);
    // Flattens the masked container, so the caller gets a plain bitmap with no mask to keep alive.
    return createBitmap(*container);
}

BitmapPtr BitmapTools::FilletteCutImage(DisplayObject& obj, uint32_t fillette, uint32_t outlineColor,
                                        double outlineThickness) {
    SpritePtr container = filletComposition(obj, fillette, outlineColor, outlineThickness);
    return createBitmap(*container);
}

SpritePtr BitmapTools::FilletteCutSprite(const SpritePtr& sprite, uint32_t fillette, uint32_t outlineColor,
                                         double outlineThickness) {
    // A null or zero-width sprite comes back unchanged, so the result may be the caller's own
    // object. Otherwise it is a new container showing a snapshot, which later changes to the
    // sprite do not reach.
    if (!sprite || sprite->width() == 0) return sprite;
    return filletComposition(*sprite, fillette, outlineColor, outlineThickness);
}

// Splits the arc into quadratic curves of less than 45 degrees each. The sweep is taken without
// its sign, so direction (1 or -1) alone decides which way it runs: 0 to 90 with -1 ends at -90.
BitmapTools::ArcPlan BitmapTools::planArc(double cx, double cy, double radius, double startAngle, double endAngle,
                                          int direction) {
    const double start = startAngle * kDegreesToRadians;
    const double end = endAngle * kDegreesToRadians;
    const double sweep = std::fabs(end - start);
    // From 0 to 90 the slightly short degree factor gives 1.99999 steps, so n is 2. Adding 1 also
    // keeps n above zero when both angles are equal.
    const int n = static_cast<int>(std::floor(sweep / (M_PI / 4))) + 1;
    const double half = direction * sweep / (2.0 * n);
    // The control point lies where the tangents at both ends of a segment meet, further out than
    // the arc: for radius 100 and a half angle of 22.5 degrees, about 108.2.
    const double controlRadius = radius / std::cos(half);
    ArcPlan plan;
    plan.start = Point(cx + std::cos(start) * radius, cy + std::sin(start) * radius);
    double angle = start;
    for (int i = 0; i < n; ++i) {
        const double control = angle + half;
        angle = control + half;
        plan.segments.emplace_back(
            Point(cx + std::cos(control) * controlRadius, cy + std::sin(control) * controlRadius),
            Point(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius));
    }
    return plan;
}

void BitmapTools::drawArc(Sprite& sprite, double cx, double cy, double radius, double startAngle, double endAngle,
                          int direction) {
    const ArcPlan plan = planArc(cx, cy, radius, startAngle, endAngle, direction);
    auto& g = sprite.graphics();
    // Without this move the first curve would start from wherever the pen was left. Line style and
    // fill are the caller's to set beforehand.
    g.moveTo(plan.start.x, plan.start.y);
    for (const auto& [control, anchor] : plan.segments) g.curveTo(control.x, control.y, anchor.x, anchor.y);
}

std::vector<Point> BitmapTools::DrawArc(double cx, double cy, double radius, double angleFrom, double angleTo,
                                        double precision) {
    const double sweep = angleTo - angleFrom;
    // precision is steps per degree, rounded to the nearest whole count: 90 degrees at 0.1 gives 9
    // steps and so 10 points.
    const double scaled = std::floor(sweep * precision + 0.5);
    std::vector<Point> points;
    const auto at = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        return Point(cx + radius * std::cos(a), cy + radius * std::sin(a));
    };
    points.push_back(at(angleFrom));
    // A sweep of less than one step (negative included) gives only the start.
    if (!(scaled >= 1)) return points;
    const auto count = static_cast<uint32_t>(std::min(scaled, 4294967295.0));
    points.reserve(count + 1);
    // The step is recomputed from the rounded count so that the last point falls on angleTo: 92
    // degrees at 0.1 gives 9 steps of about 10.22.
    for (uint32_t k = 1; k <= count; ++k) points.push_back(at(angleFrom + sweep / count * k));
    return points;
}

// Samples x * x from -1 towards 1, scaled to maxVal, and sets the last entry to maxVal so that
// both ends are at the peak. Length 4 with maxVal 10 gives 10, 2.5, 0, 10.
std::vector<double> BitmapTools::CreateParabolicWave(uint32_t length, double maxVal) {
    std::vector<double> wave(length, 0.0);
    // Returns before the division by length and before length - 1 would wrap round.
    if (length == 0) return wave;
    const double step = 2.0 / length;
    const uint32_t last = length - 1;
    uint32_t i = 0;
    // x can reach 1 one pass after the last entry; the index tests below keep that pass from
    // writing past the end.
    for (double x = -1; x <= 1; x += step, ++i) {
        if (i < last) wave[i] = x * x * maxVal;
        else if (i == last) wave[i] = maxVal;
    }
    return wave;
}

}  // namespace pimora
