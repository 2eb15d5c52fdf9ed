#pragma once
// What a display object needs to draw its own content: the cairo context it gets already maps
// its local space to device pixels; the colour transformation inherited from its ancestors
// (and its own) is applied by the content itself, primitive by primitive.
#include <vector>

#include "platform/display/RedrawTracker.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"

namespace platform {

class Renderer;

struct RenderContext {
    // The concatenated colour transformation to apply to this object's colours.
    ColorTransform colorTransform;
    // Drawing a mask: only coverage counts, so every colour is drawn opaque.
    bool maskMode = false;
    // Smooth every bitmap, whatever its own setting (a smoothed BitmapData.draw).
    bool smoothing = false;
    // The object's local space to device pixels (the matrix already set on the context).
    Matrix deviceMatrix;
    // Global (root) space to device pixels, for masks that live in other branches.
    Matrix globalToDevice;
    Renderer* renderer = nullptr;
    // The stage areas being repainted (device pixels of the stage): a child whose tracked
    // area misses them all is not drawn. Null inside layers drawn apart and outside the stage.
    const std::vector<RedrawTracker::Area>* cull = nullptr;
    // Elsewhere (layers drawn apart, BitmapData.draw), when `clipped`, what of the target can
    // show, in device pixels: a child drawing only outside it is not drawn. Cleared for a
    // subtree that lies inside it.
    bool clipped = false;
    RedrawTracker::Area clip;

    // Colour and alpha after the colour transformation, as 0..1 components for Cairo.
    struct Rgba {
        double r, g, b, a;
    };
    Rgba transform(uint32_t rgb, double alpha) const {
        if (maskMode) return {0, 0, 0, 1};
        const ColorTransform& ct = colorTransform;
        auto ch = [](double v, double m, double o) {
            double x = v * m + o;
            return x <= 0 ? 0.0 : x >= 255 ? 1.0 : x / 255.0;
        };
        double a = alpha * 255;
        return {ch((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset),
                ch((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset),
                ch(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset),
                ch(a, ct.alphaMultiplier, ct.alphaOffset)};
    }
};

}  // namespace platform
