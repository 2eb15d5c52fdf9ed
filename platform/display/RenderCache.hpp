#pragma once
// A subtree rendered once into device pixels (cacheAsBitmap, filters), reused while the
// subtree is unchanged and drawn under the same linear transformation.
#include <cairo.h>

#include <cstdint>

#include "platform/geom/Matrix.hpp"

namespace platform {

class RenderCache {
public:
    RenderCache() = default;
    ~RenderCache() { reset(); }
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    void reset() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
    }
    // Usable for a subtree at `version` drawn with device matrix m (same linear part, same
    // sub-pixel offset); dx, dy then say how many whole pixels it moved.
    bool matches(uint64_t v, const Matrix& m, int& dx, int& dy) const;

    cairo_surface_t* surface = nullptr;
    uint64_t version = 0;
    Matrix matrix;     // the device matrix it was drawn with
    int originX = 0;   // device position of the surface's top left
    int originY = 0;
};

}  // namespace platform
