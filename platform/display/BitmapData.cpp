/*
 * Holds a picture as premultiplied ARGB in a cairo image surface, while callers give and receive
 * colours with plain, unmultiplied channels. Methods that edit pixels in memory flush the surface
 * first, so that pending cairo drawing is in place, then mark it dirty and end in changed(), which
 * tells the observers. A null surface means the data is disposed, and checkAlive turns later use
 * into an error. An opaque bitmap keeps alpha 255 in every pixel: direct writes force it, and
 * restoreOpacity repairs it after cairo has drawn.
 */
#include "platform/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb/stb_image.h>

#include "platform/core/Error.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/display/BitmapDataObserver.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/PixelOps.hpp"
#include "platform/display/Renderer.hpp"

namespace platform {

namespace {

[[noreturn]] void badSize() {
    throw ArgumentError(u"A bitmap needs 1 to 8191 pixels a side and at most 16,777,215 pixels in all.");
}
[[noreturn]] void disposedData() { throw ArgumentError(u"The bitmap data has been disposed."); }

// Whether drawing the subtree reads these very pixels (a bitmap or a fill showing them).
bool reads(const DisplayObject& o, const BitmapData* data) {
    // Searches the object, its mask and, for a container, its children in depth. draw uses the
    // answer to decide whether it needs a separate layer.
    if (auto* b = dynamic_cast<const Bitmap*>(&o); b && b->bitmapData().get() == data) return true;
    if (auto* s = dynamic_cast<const Shape*>(&o); s && s->graphics().uses(data)) return true;
    if (auto* s = dynamic_cast<const Sprite*>(&o); s && s->graphics().uses(data)) return true;
    if (o.mask() && reads(*o.mask(), data)) return true;
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (reads(*child, data)) return true;
    return false;
}

// Cairo hands over the PNG in pieces, so each call appends to the vector passed as the closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void BitmapData::checkSize(long width, long height) {
    // The sides are tested before the product, which keeps the multiplication small. With the
    // limits named in the message, 4096 x 4096 is one pixel too many, while 4096 x 4095 passes.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) badSize();
}

int BitmapData::side(double value) {
    // Written as a negated range so that NaN fails too. Fractions are cut off after the test:
    // 8191.9 gives 8191, but 0.5 is refused.
    if (!(value >= 1 && value < kMaxSide + 1.0)) badSize();
    return static_cast<int>(value);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : m_transparent(transparent), m_width(width), m_height(height) {
    checkSize(width, height);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // The destructor does not run when a constructor throws, so the failed surface has to be
    // released here.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        badSize();
    }
    uint32_t argb = transparent ? fillColor : (fillColor | 0xFF000000u);
    uint32_t p = PixelOps::premultiply(argb);
    for (int y = 0; y < height; ++y) std::fill_n(row(y), width, p);
    cairo_surface_mark_dirty(m_surface);
}

// Takes over the caller's reference to the surface, which the destructor or dispose releases.
// Neither size nor format is checked, so the surface must already be a valid ARGB32 image.
BitmapData::BitmapData(Adopt, cairo_surface_t* surface, bool transparent)
    : m_surface(surface), m_transparent(transparent), m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)) {}

BitmapData::~BitmapData() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

void BitmapData::checkAlive() const {
    if (!m_surface) disposedData();
}

// The stride counts bytes, so it is added before the cast to 32-bit pixels. The caller must make
// sure that the surface is alive and y is in range.
uint32_t* BitmapData::row(int y) const {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                       size_t(y) * cairo_image_surface_get_stride(m_surface));
}

int BitmapData::width() const {
    checkAlive();
    return m_width;
}

int BitmapData::height() const {
    checkAlive();
    return m_height;
}

Rectangle BitmapData::rect() const {
    checkAlive();
    return {0, 0, double(m_width), double(m_height)};
}

// Does not check for disposal, because dispose itself ends here to tell the observers.
void BitmapData::changed() {
    ++m_version;
    // Observers may remove themselves while told.
    auto observers = m_observers;
    // Walks a copy but looks each observer up in the live list, so one that was removed during the
    // round, and may already be destroyed, is not called. One added during the round waits for the
    // next change.
    for (auto* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) o->bitmapDataChanged(*this);
}

void BitmapData::markChanged() {
    checkAlive();
    cairo_surface_mark_dirty(m_surface);
    changed();
}

void BitmapData::addObserver(BitmapDataObserver* o) {
    // An observer is listed once however often it is added, so a single removal is enough.
    if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end()) m_observers.push_back(o);
}

void BitmapData::removeObserver(BitmapDataObserver* o) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    checkAlive();
    // Outside the bitmap reads as 0, even for an opaque one. Inside, a translucent colour may come
    // back slightly different from what was set, since premultiplying rounds the channels.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    cairo_surface_flush(m_surface);
    uint32_t p = PixelOps::unpremultiply(row(y)[x]);
    return m_transparent ? p : (p | 0xFF000000u);
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    checkAlive();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    cairo_surface_flush(m_surface);
    if (!m_transparent) argb |= 0xFF000000u;
    row(y)[x] = PixelOps::premultiply(argb);
    cairo_surface_mark_dirty(m_surface);
    changed();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    checkAlive();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Keeps the pixel's present alpha: 0x80112233 set to 0x445566 becomes 0x80445566. A fully
    // transparent pixel therefore stays invisible.
    uint32_t alpha = getPixel32(x, y) & 0xFF000000u;
    setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

// Turns a rectangle into whole pixels inside the bitmap, with x1 and y1 exclusive. Position and
// size are truncated separately: x = -1.5 and width = 4.7 give -1 to 3, clipped to 0 to 3. The
// work stays in doubles until after the clamping, so huge values cannot overflow an int. On false
// the outputs are left unset, and callers return without notifying anyone.
bool BitmapData::clipBox(const Rectangle& r, int& x0, int& y0, int& x1, int& y1) const {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return false;
    double fx0 = std::trunc(r.x), fy0 = std::trunc(r.y);
    double fx1 = fx0 + std::trunc(r.width), fy1 = fy0 + std::trunc(r.height);
    fx0 = std::max(fx0, 0.0);
    fy0 = std::max(fy0, 0.0);
    fx1 = std::min(fx1, double(m_width));
    fy1 = std::min(fy1, double(m_height));
    if (fx1 <= fx0 || fy1 <= fy0) return false;
    x0 = int(fx0); y0 = int(fy0); x1 = int(fx1); y1 = int(fy1);
    return true;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    checkAlive();
    int x0, y0, x1, y1;
    if (!clipBox(r, x0, y0, x1, y1)) return;
    cairo_surface_flush(m_surface);
    uint32_t p = PixelOps::premultiply(m_transparent ? argb : (argb | 0xFF000000u));
    // Replaces the pixels, alpha included; nothing is blended.
    for (int y = y0; y < y1; ++y) std::fill(row(y) + x0, row(y) + x1, p);
    cairo_surface_mark_dirty(m_surface);
    changed();
}

// Clips the source rectangle to the source, moves it to the destination and clips again, then
// combines pixel by pixel in premultiplied form. The alpha bitmap, if given, scales the source
// first; mergeAlpha then chooses between blending over the old pixel and replacing it.
void BitmapData::copyPixels(const BitmapData& src, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point& alphaPoint, bool mergeAlpha) {
    checkAlive();
    src.checkAlive();
    if (alphaBitmap) alphaBitmap->checkAlive();
    int sx0, sy0, sx1, sy1;
    if (!src.clipBox(sourceRect, sx0, sy0, sx1, sy1)) return;
    // Where the clipped source lands; nothing when that is not on this bitmap (NaN included).
    int w = sx1 - sx0, h = sy1 - sy0;
    // Whatever clipping cut from the left or top shifts the target by the same amount: a source x
    // of -3 starts at 0, so a destination x of 10 becomes 13.
    double ox = std::trunc(destPoint.x) + (sx0 - std::trunc(sourceRect.x));
    double oy = std::trunc(destPoint.y) + (sy0 - std::trunc(sourceRect.y));
    // Passing this test also bounds ox and oy by the two sizes, which makes the conversion to int
    // below well defined.
    if (!(ox < m_width && ox + w > 0 && oy < m_height && oy + h > 0)) return;
    int dx0 = int(ox), dy0 = int(oy);
    // Clip against the destination.
    int cx0 = std::max(0, -dx0), cy0 = std::max(0, -dy0);
    // Offsets within the clipped source block: with dx0 = -2 and w = 5, columns 2 to 4 are copied,
    // the first of them to column 0.
    int cx1 = std::min(w, m_width - dx0), cy1 = std::min(h, m_height - dy0);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    cairo_surface_flush(src.m_surface);
    cairo_surface_flush(m_surface);
    // Read the source block first, so copying a bitmap onto itself is safe.
    int bw = cx1 - cx0, bh = cy1 - cy0;
    std::vector<uint32_t> block(size_t(bw) * bh);
    for (int y = 0; y < bh; ++y)
        std::memcpy(&block[size_t(y) * bw], src.row(sy0 + cy0 + y) + sx0 + cx0, size_t(bw) * 4);
    // Where the block starts in the alpha bitmap; kept as a double, as it may lie anywhere.
    double ax0 = 0, ay0 = 0;
    if (alphaBitmap) {
        cairo_surface_flush(alphaBitmap->m_surface);
        ax0 = std::trunc(alphaPoint.x) + (sx0 - std::trunc(sourceRect.x)) + cx0;
        ay0 = std::trunc(alphaPoint.y) + (sy0 - std::trunc(sourceRect.y)) + cy0;
    }
    for (int y = 0; y < bh; ++y) {
        uint32_t* d = row(dy0 + cy0 + y) + dx0 + cx0;
        for (int x = 0; x < bw; ++x) {
            uint32_t s = block[size_t(y) * bw + x];
            if (!src.m_transparent) s |= 0xFF000000u;
            if (alphaBitmap) {
                double ax = ax0 + x, ay = ay0 + y;
                // Outside the alpha bitmap the factor is 0, so the source pixel turns fully
                // transparent; inside an opaque alpha bitmap it is 255 and changes nothing.
                uint32_t am = (ax >= 0 && ay >= 0 && ax < alphaBitmap->m_width && ay < alphaBitmap->m_height)
                                  ? (alphaBitmap->m_transparent ? alphaBitmap->row(int(ay))[int(ax)] >> 24 : 255)
                                  : 0;
                if (am != 255) {
                    // Colour channels are scaled along with alpha because they are premultiplied.
                    // Adding 127 rounds to nearest: 200 with a factor of 128 gives 25727 / 255 =
                    // 100.
                    auto mul = [am](uint32_t c) { return (c * am + 127) / 255; };
                    s = mul(s >> 24) << 24 | mul((s >> 16) & 0xFF) << 16 | mul((s >> 8) & 0xFF) << 8 | mul(s & 0xFF);
                }
            }
            uint32_t out;
            if (mergeAlpha) {
                uint32_t sa = s >> 24;
                uint32_t inv = 255 - sa;
                uint32_t dp = d[x];
                // Source-over for premultiplied channels: with source alpha 128, source 100 and
                // destination 200, the old pixel keeps 25527 / 255 = 100, giving 200. The cap
                // stops a channel from spilling into its neighbour.
                auto over = [inv](uint32_t sc, uint32_t dc) { return std::min<uint32_t>(255, sc + (dc * inv + 127) / 255); };
                out = over(sa, dp >> 24) << 24 | over((s >> 16) & 0xFF, (dp >> 16) & 0xFF) << 16 |
                      over((s >> 8) & 0xFF, (dp >> 8) & 0xFF) << 8 | over(s & 0xFF, dp & 0xFF);
            } else {
                out = s;
            }
            // An opaque bitmap keeps full alpha: the colour is taken as it is.
            if (!m_transparent) out = PixelOps::unpremultiply(out) | 0xFF000000u;
            d[x] = out;
        }
    }
    cairo_surface_mark_dirty(m_surface);
    changed();
}

// Needed after cairo has drawn on an opaque bitmap, since some operators lower the alpha in the
// ARGB32 surface. Pixels already at 255 are left untouched.
void BitmapData::restoreOpacity() {
    if (m_transparent) return;
    cairo_surface_flush(m_surface);
    for (int y = 0; y < m_height; ++y) {
        uint32_t* r = row(y);
        for (int x = 0; x < m_width; ++x)
            if ((r[x] >> 24) != 255) r[x] = PixelOps::unpremultiply(r[x]) | 0xFF000000u;
    }
    cairo_surface_mark_dirty(m_surface);
}

void BitmapData::draw(DisplayObject& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, StringView blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
    checkAlive();
    cairo_t* cr = cairo_create(m_surface);
    // Set before any transform, so the clip is in this bitmap's own pixels and not in the source's
    // space.
    if (clipRect) {
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    cairo_operator_t op = Renderer::blendOperator(blendMode);
    // Drawn apart first when it blends otherwise or reads the pixels it draws onto.
    bool apart = op != CAIRO_OPERATOR_OVER || reads(source, this);
    // The group collects the drawing in a temporary surface, so this bitmap's pixels stay
    // unchanged while the subtree reads them. The blend operator is then applied once to the
    // finished picture rather than to each object in it.
    if (apart) cairo_push_group(cr);
    Renderer::drawSubtree(cr, source, matrix.value_or(Matrix()), ct.value_or(ColorTransform()), smoothing);
    if (apart) {
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, op);
        cairo_paint(cr);
    }
    // Must be read before the context is destroyed. The error is thrown last, so that opacity is
    // restored and observers are told even when drawing failed part way.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    restoreOpacity();
    cairo_surface_mark_dirty(m_surface);
    changed();
    if (status != CAIRO_STATUS_SUCCESS)
        throw Error(fromUtf8(std::string("Drawing failed: ") + cairo_status_to_string(status)));
}

void BitmapData::drawSurface(cairo_surface_t* src, bool srcIsSelf, const std::optional<Matrix>& matrix,
                             const std::optional<ColorTransform>& ct, StringView blendMode,
                             const std::optional<Rectangle>& clipRect, bool smoothing) {
    Matrix m = matrix.value_or(Matrix());
    double det = m.determinant();
    // Cairo puts a context into an error state when given a matrix that cannot be inverted, so
    // such a matrix ends here, without a notification.
    if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;  // covers nothing
    // Drawn onto itself, the pixels are read from a copy taken first.
    cairo_surface_t* self = srcIsSelf ? PixelOps::copySurface(src) : nullptr;
    // The colour transform is split between a surface that stands in for the source and an alpha
    // applied when painting.
    PixelOps::Tinted tinted(self ? self : src, ct.value_or(ColorTransform()));
    src = tinted.surface();
    cairo_t* cr = cairo_create(m_surface);
    if (clipRect) {
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, Renderer::blendOperator(blendMode));
    // This rectangle goes through the matrix and narrows the clip to the area the picture covers.
    // Without it, operators that also act where the source is empty would change the rest of the
    // bitmap.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(src), cairo_image_surface_get_height(src));
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, tinted.alpha());
    cairo_destroy(cr);
    if (self) cairo_surface_destroy(self);
    restoreOpacity();
    cairo_surface_mark_dirty(m_surface);
    changed();
}

void BitmapData::draw(const BitmapData& source, const std::optional<Matrix>& matrix,
                      const std::optional<ColorTransform>& ct, StringView blendMode,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
    checkAlive();
    source.checkAlive();
    // Comparing addresses detects a bitmap drawn onto itself, for which drawSurface takes a copy
    // first.
    drawSurface(source.m_surface, &source == this, matrix, ct, blendMode, clipRect, smoothing);
}

Rectangle BitmapData::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
    checkAlive();
    cairo_surface_flush(m_surface);
    // Starts as an inside-out box, so the first hit sets all four edges, and x1 still at -1 means
    // there was none.
    int x0 = m_width, y0 = m_height, x1 = -1, y1 = -1;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = PixelOps::unpremultiply(r[x]);
            if (!m_transparent) p |= 0xFF000000u;
            bool match = (p & mask) == (color & mask);
            // With findColor false, the box encloses the pixels that do not match. The mask
            // applies to both sides, so bits of color outside it are ignored.
            if (match == findColor) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // The edges are inclusive, hence the + 1: hits at (2, 1) and (5, 3) give x 2, y 1, width 4,
    // height 3.
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    checkAlive();
    int x0, y0, x1, y1;
    if (!clipBox(r, x0, y0, x1, y1)) return;
    cairo_surface_flush(m_surface);
    for (int y = y0; y < y1; ++y) {
        uint32_t* rr = row(y);
        for (int x = x0; x < x1; ++x) {
            // The transform works on unmultiplied channels, so each pixel is converted before and
            // after. On an opaque bitmap, any change it makes to alpha is dropped.
            uint32_t p = ct.applyARGB(PixelOps::unpremultiply(rr[x]));
            if (!m_transparent) p |= 0xFF000000u;
            rr[x] = PixelOps::premultiply(p);
        }
    }
    cairo_surface_mark_dirty(m_surface);
    changed();
}

Rectangle BitmapData::generateFilterRect(const Rectangle& r, const BitmapFilter& filter) const {
    checkAlive();
    auto e = filter.extent();
    // Pure arithmetic, not clipped to the bitmap: a 20 x 20 rectangle at (10, 10) with an extent
    // of 2 on each side gives 24 x 24 at (8, 8).
    return {r.x - e.left, r.y - e.top, r.width + e.left + e.right, r.height + e.top + e.bottom};
}

// Copies the clipped source into a work surface with room for the filter's extent, filters it
// there and writes the result back. As the work surface is separate, source may be this same
// bitmap.
void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    checkAlive();
    source.checkAlive();
    int sx0, sy0, sx1, sy1;
    if (!source.clipBox(sourceRect, sx0, sy0, sx1, sy1)) return;
    auto e = filter.extent();
    int w = sx1 - sx0 + e.left + e.right, h = sy1 - sy0 + e.top + e.bottom;
    if (w > 4 * kMaxSide || h > 4 * kMaxSide) return;
    cairo_surface_t* work = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(work);
    // Places source pixel (sx0, sy0) at (e.left, e.top). Filling just the clipped rectangle leaves
    // the margins transparent for the filter to spread into.
    cairo_set_source_surface(cr, source.m_surface, e.left - sx0, e.top - sy0);
    cairo_rectangle(cr, e.left, e.top, sx1 - sx0, sy1 - sy0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(work);
    filter.apply(work);
    // The result replaces what was there.
    double dx = std::trunc(destPoint.x) + (sx0 - std::trunc(sourceRect.x)) - e.left;
    double dy = std::trunc(destPoint.y) + (sy0 - std::trunc(sourceRect.y)) - e.top;
    cr = cairo_create(m_surface);
    // With this operator, transparent pixels of the result overwrite too, margins included.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, work, dx, dy);
    cairo_rectangle(cr, dx, dy, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(work);
    restoreOpacity();
    cairo_surface_mark_dirty(m_surface);
    changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    checkAlive();
    // The new object owns its copied surface and starts without observers.
    return std::shared_ptr<BitmapData>(new BitmapData(Adopt{}, PixelOps::copySurface(m_surface), m_transparent));
}

void BitmapData::dispose() {
    if (!m_surface) return;
    cairo_surface_destroy(m_surface);
    // Cleared before the observers are told, so they already find the data disposed. A second call
    // does nothing and notifies nobody.
    m_surface = nullptr;
    changed();
}

std::vector<uint8_t> BitmapData::encodePNG() const {
    checkAlive();
    std::vector<uint8_t> out;
    cairo_surface_t* s = m_surface;
    cairo_surface_t* owned = nullptr;
    if (!m_transparent) {
        // Written without an alpha channel, as the picture has none.
        owned = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
        cairo_t* cr = cairo_create(owned);
        cairo_set_source_surface(cr, m_surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        s = owned;
    }
    cairo_surface_write_to_png_stream(s, appendBytes, &out);
    // Kept apart from s, which may be this bitmap's own surface and must not be released here.
    if (owned) cairo_surface_destroy(owned);
    return out;
}

bool BitmapData::writePNG(const std::string& path) const {
    checkAlive();
    auto bytes = encodePNG();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail to reach the disk until then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

std::shared_ptr<BitmapData> BitmapData::decode(const uint8_t* bytes, size_t size, String* error) {
    // The error text is optional for the caller; a null result is the sign of failure either way.
    auto fail = [error](const std::string& why) -> std::shared_ptr<BitmapData> {
        if (error) *error = fromUtf8(why);
        return nullptr;
    };
    // The decoder takes the length as an int, so larger sizes are refused before the casts below.
    if (!bytes || size == 0 || size > 0x7fffffff) return fail("no picture data");
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is turned away
    // before memory is spent on it.
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels))
        return fail(std::string("not a picture: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || long(w) * h > kMaxPixels)
        return fail("picture too large: " + std::to_string(w) + "x" + std::to_string(h));
    // Asks for four bytes per pixel, yet channels still reports what the picture itself holds: 2
    // (grey and alpha) or 4 means that it has transparency.
    unsigned char* px = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    if (!px) return fail(std::string("cannot decode: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    bool transparent = channels == 2 || channels == 4;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        stbi_image_free(px);
        return fail("out of memory");
    }
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* r = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const unsigned char* in = px + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // The decoder delivers bytes in the order red, green, blue, alpha: 10 20 30 FF in hex
            // becomes 0xFF102030.
            uint32_t argb = uint32_t(in[4 * x + 3]) << 24 | uint32_t(in[4 * x]) << 16 |
                            uint32_t(in[4 * x + 1]) << 8 | in[4 * x + 2];
            r[x] = PixelOps::premultiply(argb);
        }
    }
    stbi_image_free(px);
    cairo_surface_mark_dirty(s);
    // The new object takes over s, so it is not destroyed here.
    return std::shared_ptr<BitmapData>(new BitmapData(Adopt{}, s, transparent));
}

}  // namespace platform
