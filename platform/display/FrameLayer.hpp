#pragma once
// A layer of a stage's frame drawn outside the display tree, beneath it (set on the stage's
// Renderer; the GPU root needs none, being tracked as the stage's underlay) or above it: it
// says which stage areas it changed since it was last asked, so a frame repaints only those,
// and paints under the clip of the area being repainted (what lies outside the clip need not
// be drawn).
#include <cairo.h>

#include <vector>

#include "platform/geom/Rectangle.hpp"

namespace platform {

class FrameLayer {
public:
    virtual ~FrameLayer() = default;
    // Appends the stage-pixel rectangles it changed since the last call; false when it cannot
    // tell (the whole frame repaints).
    virtual bool takeChangedAreas(std::vector<Rectangle>& out) = 0;
    // Paints in stage pixels into cr, which is clipped to the area being repainted.
    virtual void paint(cairo_t* cr) = 0;
};

}  // namespace platform
