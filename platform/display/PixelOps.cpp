/*
 * Works directly on the pixel memory of Cairo image surfaces: colour transformations, box blurs,
 * glows and shadows. Routines that change a surface in place flush it first, so that Cairo's
 * pending drawing is in memory, and mark it dirty afterwards. Blurs run on float planes: a channel
 * is pulled out, boxBlur() filters it, and the result is combined back. Rows are reached through
 * the stride, which counts bytes and may exceed four times the width. No surface is enlarged, so
 * room for a blur's spread must be there beforehand.
 */
#include "platform/display/PixelOps.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Adding 127 before the division rounds to the nearest value: colour 100 at alpha 128 gives 12927
// / 255 = 50.
uint32_t PixelOps::premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    uint32_t r = (((argb >> 16) & 0xFF) * a + 127) / 255;
    uint32_t g = (((argb >> 8) & 0xFF) * a + 127) / 255;
    uint32_t b = ((argb & 0xFF) * a + 127) / 255;
    return a << 24 | r << 16 | g << 8 | b;
}

uint32_t PixelOps::unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    // Half of alpha is added for rounding: 50 at alpha 128 gives 12814 / 128 = 100. The limit of
    // 255 is for a colour above its alpha, which would otherwise spill into the next channel.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
}

void PixelOps::applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
    if (ct.isIdentity()) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return;
    // Transparent pixels gain colour only through positive alpha offsets.
    bool touchesClear = ct.alphaOffset > 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            if (p == 0 && !touchesClear) continue;
            row[x] = premultiply(ct.applyARGB(unpremultiply(p)));
        }
    }
    cairo_surface_mark_dirty(s);
}

cairo_surface_t* PixelOps::copySurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    int sstride = cairo_image_surface_get_stride(s);
    int dstride = cairo_image_surface_get_stride(out);
    const unsigned char* src = cairo_image_surface_get_data(s);
    unsigned char* dst = cairo_image_surface_get_data(out);
    if (src && dst) {
        // Row by row because the two strides may differ; four bytes a pixel are taken, so the
        // source must be a 32-bit surface.
        for (int y = 0; y < h; ++y) std::memcpy(dst + y * dstride, src + y * sstride, size_t(w) * 4);
    }
    cairo_surface_mark_dirty(out);
    return out;
}

cairo_surface_t* PixelOps::transformedCopy(cairo_surface_t* s, const ColorTransform& ct) {
    cairo_surface_t* out = copySurface(s);
    applyColorTransform(out, ct);
    return out;
}

// The alpha-only case copies nothing and takes no reference, so the caller's surface must outlive
// this object. With a multiplier of 0.5, surface() is the original and alpha() is 0.5; a tinted
// copy already contains its alpha and is painted at 1.
PixelOps::Tinted::Tinted(cairo_surface_t* surface, const ColorTransform& ct) : m_surface(surface) {
    if (ct.isAlphaOnly())
        m_alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    else
        m_surface = m_owned = transformedCopy(surface, ct);
}

PixelOps::Tinted::~Tinted() {
    if (m_owned) cairo_surface_destroy(m_owned);
}

namespace {

// Weights of a box whose width need not be odd. Width 6 reaches 2.5 to each side: r = 2 and f =
// 0.5, so five full samples and two halves add up to 6, and norm = 1/6 keeps the brightness.
struct Kernel {
    int r = 0;       // full-weight reach
    double f = 0;    // weight of the two samples just past it
    double norm = 1;
    bool active = false;
};

// The runtime's widest blur; wider ones blur as much.
constexpr double kMaxBlur = 255;

Kernel kernelFor(double width) {
    Kernel k;
    // Written as a negation so that NaN also leaves the kernel inactive.
    if (!(width > 1)) return k;
    width = std::min(width, kMaxBlur);
    double half = (width - 1) / 2;
    k.r = static_cast<int>(std::floor(half));
    k.f = half - k.r;
    k.norm = 1.0 / width;
    k.active = true;
    return k;
}

// One pass over a line of n samples spaced `step` apart.
void blurLine(float* p, int n, int step, const Kernel& k, std::vector<double>& prefix,
              std::vector<float>& tmp) {
    // prefix[i] is the sum of the samples before i, so a window's sum is one subtraction and the
    // cost does not grow with the blur width. tmp keeps the original values, since p is
    // overwritten while later samples still need them.
    prefix.resize(size_t(n) + 1);
    tmp.resize(size_t(n));
    prefix[0] = 0;
    for (int i = 0; i < n; ++i) {
        tmp[i] = p[size_t(i) * step];
        prefix[i + 1] = prefix[i] + tmp[i];
    }
    for (int i = 0; i < n; ++i) {
        // The window is cut at the ends but norm stays the same, so missing samples count as 0:
        // width 3 over 3, 3, 3 gives 2 for the first sample.
        int lo = std::max(0, i - k.r);
        int hi = std::min(n, i + k.r + 1);
        double sum = prefix[hi] - prefix[lo];
        if (k.f > 0) {
            int a = i - k.r - 1, b = i + k.r + 1;
            if (a >= 0) sum += k.f * tmp[a];
            if (b < n) sum += k.f * tmp[b];
        }
        p[size_t(i) * step] = static_cast<float>(sum * k.norm);
    }
}

}  // namespace

int PixelOps::blurExtent(double blur, int quality) {
    if (!(blur > 1) || quality <= 0) return 0;
    // Each pass adds its reach, with a part of a pixel rounded up: blur 6 at quality 3 gives
    // ceil(2.5) * 3 = 9.
    return static_cast<int>(std::ceil((std::min(blur, kMaxBlur) - 1) / 2)) * std::min(quality, 15);
}

void PixelOps::boxBlur(std::vector<float>& plane, int w, int h, double blurX, double blurY,
                       int quality) {
    if (quality <= 0 || w <= 0 || h <= 0) return;
    quality = std::min(quality, 15);
    Kernel kx = kernelFor(blurX), ky = kernelFor(blurY);
    std::vector<double> prefix;
    std::vector<float> tmp;
    for (int q = 0; q < quality; ++q) {
        if (kx.active)
            for (int y = 0; y < h; ++y) blurLine(plane.data() + size_t(y) * w, w, 1, kx, prefix, tmp);
        if (ky.active)
            for (int x = 0; x < w; ++x) blurLine(plane.data() + x, h, w, ky, prefix, tmp);
    }
}

std::vector<float> PixelOps::alphaPlane(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<float> out(size_t(w) * h, 0.f);
    if (!data) return out;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = float(row[x] >> 24) / 255.f;
    }
    return out;
}

}  // namespace platform

namespace platform {

// The alpha is copied out first, shifted and perhaps inverted into g, then blurred, and only then
// combined, because the last loop overwrites the pixels it came from.
void PixelOps::shadow(cairo_surface_t* surface, const Shadow& s) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return;
    std::vector<float> a = alphaPlane(surface);
    // The source of the glow: the alpha, or its inverse for inner glows (outside counts as 1).
    float outside = s.inner ? 1.f : 0.f;
    std::vector<float> g(size_t(w) * h, outside);
    for (int y = 0; y < h; ++y) {
        int sy = y - s.dy;
        if (sy < 0 || sy >= h) continue;
        for (int x = 0; x < w; ++x) {
            int sx = x - s.dx;
            if (sx < 0 || sx >= w) continue;
            float v = a[size_t(sy) * w + sx];
            g[size_t(y) * w + x] = s.inner ? 1.f - v : v;
        }
    }
    boxBlur(g, w, h, s.blurX, s.blurY, s.quality);
    double strength = std::max(0.0, s.strength);
    double alpha = std::clamp(s.alpha, 0.0, 1.0);
    double cr = ((s.color >> 16) & 0xFF) / 255.0, cg = ((s.color >> 8) & 0xFF) / 255.0, cb = (s.color & 0xFF) / 255.0;
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            double sa = (p >> 24) / 255.0, sr = ((p >> 16) & 0xFF) / 255.0, sg = ((p >> 8) & 0xFF) / 255.0,
                   sb = (p & 0xFF) / 255.0;
            // Strength is capped before alpha is applied, so the glow cannot exceed alpha: 0.5 at
            // strength 3 and alpha 0.6 gives min(1, 1.5) * 0.6 = 0.6.
            double ga = alpha * std::min(1.0, g[size_t(y) * w + x] * strength);
            double oa, orr, og, ob;
            if (!s.inner) {
                double keep = s.knockout || s.hideObject ? 0.0 : 1.0;
                // The object lies over the glow, which shows through by 1 - sa: sa 0.5 and ga 0.4
                // give 0.5 + 0.4 * 0.5 = 0.7. A knockout keeps that factor but drops the object;
                // hideObject alone shows the glow in full.
                double under = s.knockout ? 1 - sa : (s.hideObject ? 1.0 : 1 - sa);
                oa = keep * sa + ga * under;
                orr = keep * sr + cr * ga * under;
                og = keep * sg + cg * ga * under;
                ob = keep * sb + cb * ga * under;
            } else {
                // Multiplying by sa confines an inner glow to the object. Without knockout or
                // hideObject the alpha stays as it was, since ga * sa + sa * (1 - ga) = sa, and
                // only the colours are mixed.
                double gi = ga * sa;
                double keep = s.knockout || s.hideObject ? 0.0 : 1 - ga;
                oa = gi + sa * keep;
                orr = cr * gi + sr * keep;
                og = cg * gi + sg * keep;
                ob = cb * gi + sb * keep;
            }
            row[x] = byte(oa) << 24 | byte(orr) << 16 | byte(og) << 8 | byte(ob);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void PixelOps::blur(cairo_surface_t* surface, double blurX, double blurY, int quality) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return;
    std::vector<float> plane(size_t(w) * h);
    // One channel at a time through a single plane: shifts 0, 8 and 16 are the colours, 24 is
    // alpha. Blurring premultiplied values keeps the colour of transparent pixels from bleeding
    // in.
    for (int shift = 0; shift < 32; shift += 8) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < w; ++x) plane[size_t(y) * w + x] = float((row[x] >> shift) & 0xFF);
        }
        boxBlur(plane, w, h, blurX, blurY, quality);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t v = uint32_t(std::lround(std::clamp(plane[size_t(y) * w + x], 0.f, 255.f)));
                // Replaces just this channel's byte; the channels still to come must keep their
                // unblurred values.
                row[x] = (row[x] & ~(0xFFu << shift)) | v << shift;
            }
        }
    }
    // Rounding may leave a colour above its alpha; premultiplied data must not.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            uint32_t r = std::min(a, (p >> 16) & 0xFF), g = std::min(a, (p >> 8) & 0xFF), b = std::min(a, p & 0xFF);
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace platform
