#pragma once
// Pixel data: non-premultiplied ARGB at the API, a premultiplied Cairo ARGB32 surface inside.
// Shared by every Bitmap (and bitmap fill) that shows it; each change bumps a counter and tells
// them, so they redraw. After dispose() the pixels are gone, the bitmaps showing it go blank and
// any further use throws ArgumentError.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class BitmapDataObserver;
class BitmapFilter;
class DisplayObject;

class BitmapData : public std::enable_shared_from_this<BitmapData> {
public:
    static constexpr int kMaxSide = 8191;
    static constexpr long kMaxPixels = 16777215;

    // ArgumentError when a side is below 1 or above 8191, or the pixel count above 16777215. An opaque bitmap ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const;
    int height() const;
    Rectangle rect() const;
    bool transparent() const { return m_transparent; }

    // Out-of-range reads give 0; out-of-range writes do nothing.
    uint32_t getPixel(int x, int y) const;    // RGB
    uint32_t getPixel32(int x, int y) const;  // ARGB
    void setPixel(int x, int y, uint32_t rgb);  // keeps the pixel's alpha
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies a rectangle of source to destPoint. With mergeAlpha the source is composited over
    // the destination, otherwise it replaces it (alpha included). alphaBitmapData, read from
    // alphaPoint, multiplies the source's alpha.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const Point& alphaPoint = {},
                    bool mergeAlpha = false);
    // Renders a display object (its own matrix, colour transformation and visibility ignored;
    // its children, masks, filters and content drawn) under `matrix`. A colour transformation,
    // a blend mode ("normal", "add", "multiply", "screen", "lighten", "darken", "difference",
    // "overlay", "hardlight", "erase", "alpha", "layer"), a clip rectangle in this bitmap's
    // pixels and smoothing of the bitmaps drawn may be given.
    void draw(DisplayObject& source, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              StringView blendMode = u"normal", const std::optional<Rectangle>& clipRect = std::nullopt,
              bool smoothing = false);
    void draw(const BitmapData& source, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              StringView blendMode = u"normal", const std::optional<Rectangle>& clipRect = std::nullopt,
              bool smoothing = false);
    // The box around the pixels where (pixel & mask) == color (findColor) or != color;
    // (0, 0, 0, 0) when there are none.
    Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;
    void colorTransform(const Rectangle& rect, const ColorTransform& ct);
    // Filters a rectangle of source into this bitmap at destPoint (what the filter adds around
    // the rectangle lands around destPoint, as far as this bitmap reaches).
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    // The rectangle a filter's output covers for sourceRect.
    Rectangle generateFilterRect(const Rectangle& sourceRect, const BitmapFilter& filter) const;
    std::shared_ptr<BitmapData> clone() const;
    void dispose();
    bool disposed() const { return m_surface == nullptr; }
    void lock() {}
    void unlock(const std::optional<Rectangle>& = std::nullopt) {}

    // Bumped by every change to the pixels.
    uint64_t version() const { return m_version; }
    // The pixels (null once disposed). Whoever draws into it calls markChanged() afterwards.
    cairo_surface_t* surface() const { return m_surface; }
    void markChanged();

    void addObserver(BitmapDataObserver* observer);
    void removeObserver(BitmapDataObserver* observer);

    // PNG bytes of the pixels.
    std::vector<uint8_t> encodePNG() const;
    // Writes a PNG file; false when the file cannot be written.
    bool writePNG(const std::string& path) const;
    // Decodes PNG, JPEG, GIF (first frame) or BMP bytes; null (and the reason in *error) when
    // they are not a picture or the picture is larger than BitmapData allows.
    static std::shared_ptr<BitmapData> decode(const uint8_t* bytes, size_t size, String* error = nullptr);
    static std::shared_ptr<BitmapData> decode(const std::vector<uint8_t>& bytes, String* error = nullptr) {
        return decode(bytes.data(), bytes.size(), error);
    }

    // Throws ArgumentError unless the size is allowed.
    static void checkSize(long width, long height);
    // A side computed in floating point (a description's size times a factor), whole pixels
    // towards zero; throws ArgumentError when it is not an allowed side (NaN, infinite
    // and out-of-range values included, refused before any conversion to int).
    static int side(double value);

private:
    struct Adopt {};
    BitmapData(Adopt, cairo_surface_t* surface, bool transparent);
    void checkAlive() const;
    uint32_t* row(int y) const;
    void changed();
    // Integer pixel box of a rectangle clipped to the bitmap; false when nothing is left.
    bool clipBox(const Rectangle& r, int& x0, int& y0, int& x1, int& y1) const;
    void drawSurface(cairo_surface_t* src, bool srcIsSelf, const std::optional<Matrix>& matrix,
                     const std::optional<ColorTransform>& ct, StringView blendMode,
                     const std::optional<Rectangle>& clipRect, bool smoothing);
    void restoreOpacity();

    cairo_surface_t* m_surface = nullptr;
    bool m_transparent = true;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_version = 0;
    std::vector<BitmapDataObserver*> m_observers;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
