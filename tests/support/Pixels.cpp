/*
 * Compares packed 32-bit colours byte by byte within a tolerance, and reads single pixels straight
 * out of cairo image memory.
 */
#include "tests/support/Pixels.hpp"

#include <cstdlib>

namespace testsupport {

namespace {

// Channel 0 is the lowest byte, so a count of 3 leaves out the top one.
bool nearChannels(uint32_t got, uint32_t want, int tolerance, int channels) {
    for (int i = 0; i < channels; ++i) {
        const int shift = 8 * i;
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

}  // namespace

bool nearRgb(uint32_t got, uint32_t want, int tolerance) { return nearChannels(got, want, tolerance, 3); }

bool nearArgb(uint32_t got, uint32_t want, int tolerance) { return nearChannels(got, want, tolerance, 4); }

uint32_t surfaceRgb(cairo_surface_t* surface, int x, int y) {
    // Pending drawing must reach the image memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row offset is added before the cast.
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

}  // namespace testsupport
