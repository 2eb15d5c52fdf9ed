#pragma once
// Pixel-level helpers over Cairo's premultiplied ARGB32 image surfaces; the API side of the
// platform speaks non-premultiplied ARGB, so conversions happen here.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/geom/ColorTransform.hpp"

namespace platform {

class PixelOps {
public:
    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t premultiplied);

    // Applies a colour transformation in place (unpremultiplying around it).
    static void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct);
    // A new ARGB32 surface with the transformation applied (the caller destroys it).
    static cairo_surface_t* transformedCopy(cairo_surface_t* surface, const ColorTransform& ct);
    // A new surface with the same pixels (the caller destroys it).
    static cairo_surface_t* copySurface(cairo_surface_t* surface);

    // A surface as it is painted under a colour transformation: a tinted copy (owned here) when
    // the transformation changes colours, otherwise the surface itself, painted at alpha().
    class Tinted {
    public:
        Tinted(cairo_surface_t* surface, const ColorTransform& ct);
        ~Tinted();
        Tinted(const Tinted&) = delete;
        Tinted& operator=(const Tinted&) = delete;
        cairo_surface_t* surface() const { return m_surface; }
        double alpha() const { return m_alpha; }

    private:
        cairo_surface_t* m_surface;
        cairo_surface_t* m_owned = nullptr;
        double m_alpha = 1;
    };

    // How far a box blur of the given width, repeated `quality` times, spreads on each side.
    // Widths past 255 (the runtime's widest) blur as 255 does, qualities past 15 as 15.
    static int blurExtent(double blur, int quality);
    // Box blur of one channel plane (w x h floats, row after row), `quality` passes each way.
    // A width of 1 or less leaves that direction alone; outside the plane counts as 0. Widths
    // and qualities are limited as for blurExtent.
    static void boxBlur(std::vector<float>& plane, int w, int h, double blurX, double blurY,
                        int quality);

    // The alpha channel of a surface as 0..1 floats.
    static std::vector<float> alphaPlane(cairo_surface_t* surface);

    // Glows and shadows: a blurred copy of the alpha (of its inverse for inner ones), moved by
    // (dx, dy), scaled by strength, tinted, then combined with the object in place.
    struct Shadow {
        uint32_t color = 0;
        double alpha = 1;
        double blurX = 0, blurY = 0;
        double strength = 1;
        int quality = 1;
        bool inner = false;
        bool knockout = false;
        bool hideObject = false;
        int dx = 0, dy = 0;
    };
    static void shadow(cairo_surface_t* surface, const Shadow& s);
    // Blurs all four premultiplied channels in place.
    static void blur(cairo_surface_t* surface, double blurX, double blurY, int quality);
};

}  // namespace platform
