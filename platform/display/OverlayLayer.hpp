#pragma once
// What the hosts draw above the whole display tree of a stage, in stage pixels: the native
// text-input overlay, the simulated soft keyboard. Painters are called in the order they were
// added, on every composed frame, clipped to the areas that frame repaints; invalidate() asks
// for a new frame when what they draw changed without the stage changing (invalidate(stage,
// area): only that area of it). Process-wide.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geom/Rectangle.hpp"

namespace platform {

class Stage;

class OverlayLayer {
public:
    using Painter = std::function<void(cairo_t* cr)>;

    static uint64_t add(const Stage* stage, Painter painter);
    static void remove(uint64_t id);
    static void invalidate();
    // Only `area` (stage pixels) of what the painters of `stage` draw changed.
    static void invalidate(const Stage* stage, const Rectangle& area);
    // Moves the areas given to invalidate(stage, area) into out.
    static void takeAreas(const Stage* stage, std::vector<Rectangle>& out);
    // Moves on every add, remove and invalidate.
    static uint64_t version();
    static bool any(const Stage* stage);
    static void paint(const Stage* stage, cairo_t* cr);
};

}  // namespace platform
