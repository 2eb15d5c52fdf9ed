#pragma once
// Reading rendered pixels back in tests.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/display/PixelOps.hpp"
#include "tests/support/Pixels.hpp"

namespace displaytest {

// Non-premultiplied ARGB of a pixel of an ARGB32 surface.
inline uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                  y * cairo_image_surface_get_stride(s));
    return platform::PixelOps::unpremultiply(row[x]);
}

inline int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Every channel within tol of the expected ARGB.
inline bool near(uint32_t got, uint32_t want, int tol) { return testsupport::nearArgb(got, want, tol); }

inline std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

}  // namespace displaytest
