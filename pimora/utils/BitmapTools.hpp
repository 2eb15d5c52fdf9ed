#pragma once
// The one place where vector content becomes pixels: rasterising display objects (with
// padding, scaled, with room for filters, trimmed, cut to a region, a circle or a rounded
// rectangle), scaling and cutting bitmap data, and three small geometry tools. No state.
//
// Rasters use the object's own bounds without strokes and ignore its own position, scale and
// rotation. Fractional sizes are truncated unless an operation says it rounds up. An outline
// colour of 0xFFFFFFFF means that no outline is drawn.
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class BitmapTools {
public:
    BitmapTools() = delete;

    static const platform::ClassInfo& staticClassInfo();

    static constexpr uint32_t NO_OUTLINE = 0xFFFFFFFF;

    // The object's own bounds widened by twice the padding, its content corner at (xPad, yPad).
    // Empty widened bounds: a debug line and 1 x 1 opaque white data.
    static platform::BitmapDataPtr createBitmapData(platform::DisplayObject& obj, int xPad = 0, int yPad = 0,
                                                    bool transparent = true, uint32_t fillColor = 0);
    // A bitmap over createBitmapData; any failure gives an empty bitmap without data.
    static platform::BitmapPtr createBitmap(platform::DisplayObject& obj, int xPad = 0, int yPad = 0, bool smooth = true,
                                            bool transparent = true, uint32_t fillColor = 0);
    static platform::BitmapPtr CreateScaledBitmap(platform::DisplayObject& obj, double scale, uint32_t xPad = 0,
                                                  uint32_t yPad = 0);
    // The dispose flag applies to the intermediate raster.
    static platform::BitmapPtr getScaledBitmap(platform::DisplayObject& obj, double scale, bool dispose = false,
                                               bool transparent = true, uint32_t fillColor = 0);
    static platform::BitmapPtr getScaledAxisBitmap(platform::DisplayObject& obj, double scaleX, double scaleY);
    // A smoothed bitmap of |scale| times the size (truncated), pixel snapping "never". A NaN
    // vertical scale takes the horizontal one.
    static platform::BitmapPtr ScaleBitmapData(const platform::BitmapDataPtr& bmd, double scaleX,
                                               double scaleY = NAN, bool dispose = false, bool transparent = true,
                                               uint32_t fillColor = 0);
    // New transparent data scaled on both axes; the source is kept.
    static platform::BitmapDataPtr ScaleToBitmapData(const platform::BitmapData& bmd, double scale);
    // The object as its parent sees it (scale included) with `padding` pixels of room, drawn
    // at half the padding; trimmed to its visible pixels when asked.
    static platform::BitmapPtr ReturnFilteredBitmap(platform::DisplayObject& obj, uint32_t padding = 20,
                                                    bool trimTransparentPixels = false);
    // The smallest box holding every pixel whose alpha is not 0, pixel snapping "always". Data
    // without such a pixel gives a single transparent pixel.
    static platform::BitmapPtr trim(const platform::BitmapData& bmd);
    // A region of the object: its left and top clamped to 0 (the region shifts, its size stays),
    // the size rounded up.
    static platform::BitmapPtr CreateSubBitmap(platform::DisplayObject& obj, const platform::Rectangle& bounds);
    static platform::BitmapDataPtr CreateSubBitmapData(platform::DisplayObject& obj, const platform::Rectangle& bounds);
    // The same on bitmap data, the size truncated.
    static platform::BitmapDataPtr getSubBitmapData(const platform::BitmapData& bmd, const platform::Rectangle& bounds);
    static platform::BitmapDataPtr CloneBitmapData(const platform::BitmapData& bmd,
                                                   const std::optional<platform::Rectangle>& bounds = std::nullopt);
    // The object cut to its centred circle.
    static platform::BitmapPtr RoundCutImage(platform::DisplayObject& obj);
    // The object cut to a rounded rectangle (corner ellipse fillette x fillette), outlined
    // unless the colour is 0xFFFFFFFF (only the inner half of the outline shows).
    static platform::BitmapPtr FilletteCutImage(platform::DisplayObject& obj, uint32_t fillette = 20,
                                                uint32_t outlineColor = NO_OUTLINE, double outlineThickness = 1);
    // The same composition, not rasterised; a sprite of width 0 comes back unchanged.
    static platform::SpritePtr FilletteCutSprite(const platform::SpritePtr& sprite, uint32_t fillette = 20,
                                                 uint32_t outlineColor = NO_OUTLINE, double outlineThickness = 1);

    // An arc of quadratic segments appended to the sprite's current path (the caller sets the
    // line style). Degrees turn into radians with the factor 0.0174532; the arc starts at the
    // start angle and runs the sweep |end - start| in the sense of direction (1 or -1).
    static void drawArc(platform::Sprite& sprite, double centerX, double centerY, double radius, double startAngle,
                        double endAngle, int direction = 1);
    struct ArcPlan {
        platform::Point start;
        std::vector<std::pair<platform::Point, platform::Point>> segments;  // control, anchor
    };
    static ArcPlan planArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                           int direction = 1);
    // count + 1 points from angleFrom on, count = round(sweep * precision); a sweep below 0
    // gives the single start point.
    static std::vector<platform::Point> DrawArc(double centerX, double centerY, double radius, double angleFrom,
                                                double angleTo, double precision);
    // length numbers falling from maxVal to about 0 and rising again; the last is maxVal.
    static std::vector<double> CreateParabolicWave(uint32_t length, double maxVal);
};

}  // namespace pimora
