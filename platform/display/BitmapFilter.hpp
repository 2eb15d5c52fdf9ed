#pragma once
// A filter applied to an object's rendered pixels (premultiplied ARGB32, device space). The
// renderer leaves room for what the filter adds around the object (extent()) and then calls
// apply() on a surface that already has that room.
#include <cairo.h>

#include <memory>

namespace platform {

class BitmapFilter {
public:
    struct Extent {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // How far the output reaches beyond the input, in device pixels.
    virtual Extent extent() const = 0;
    // Filters the surface in place.
    virtual void apply(cairo_surface_t* surface) const = 0;
};

using BitmapFilterPtr = std::shared_ptr<BitmapFilter>;

namespace BitmapFilterQuality {
inline constexpr int LOW = 1;
inline constexpr int MEDIUM = 2;
inline constexpr int HIGH = 3;
}  // namespace BitmapFilterQuality

}  // namespace platform
