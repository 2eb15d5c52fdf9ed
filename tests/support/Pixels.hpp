#pragma once
// Pixel probes for the drawing tests.
#include <cairo.h>

#include <cstdint>

namespace testsupport {

// Red, green and blue of `got` are each within `tolerance` steps of `want`'s; alpha is not read.
bool nearRgb(uint32_t got, uint32_t want, int tolerance);
// The same over all four channels.
bool nearArgb(uint32_t got, uint32_t want, int tolerance);
// The RGB of a pixel of an image surface, as stored.
uint32_t surfaceRgb(cairo_surface_t* surface, int x, int y);

}  // namespace testsupport
