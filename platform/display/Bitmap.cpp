/*
 * Draws a shared BitmapData as a display object and keeps itself registered as an observer of that
 * data, so a change to the pixels ends in invalidate(). The setters return early when nothing
 * changes, which avoids needless redraws. Drawing, bounds and hit testing all cope with data that
 * is absent or disposed.
 */
#include "platform/display/Bitmap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.hpp"
#include "platform/display/Renderer.hpp"

namespace platform {

namespace {
String snappingOf(StringView mode) {
    if (mode == PixelSnapping::NEVER || mode == PixelSnapping::ALWAYS) return String(mode);
    return PixelSnapping::AUTO;
}
}  // namespace

Bitmap::Bitmap(MakeKey makeKey, BitmapDataPtr data, StringView pixelSnapping, bool smoothing)
    : DisplayObject(makeKey),
      m_data(std::move(data)),
      m_pixelSnapping(snappingOf(pixelSnapping)),
      m_smoothing(smoothing) {
    // The data holds a plain pointer to this object, so each registration must be undone, in
    // setBitmapData or in the destructor, before the object goes away.
    if (m_data) m_data->addObserver(this);
}

Bitmap::~Bitmap() {
    if (m_data) m_data->removeObserver(this);
}

void Bitmap::setBitmapData(BitmapDataPtr data) {
    if (data == m_data) return;
    if (m_data) m_data->removeObserver(this);
    m_data = std::move(data);
    if (m_data) m_data->addObserver(this);
    invalidate();
}

void Bitmap::setPixelSnapping(StringView mode) {
    String m = snappingOf(mode);
    if (m == m_pixelSnapping) return;
    m_pixelSnapping = std::move(m);
    invalidate();
}

void Bitmap::setSmoothing(bool v) {
    if (v == m_smoothing) return;
    m_smoothing = v;
    invalidate();
}

void Bitmap::bitmapDataChanged(BitmapData&) { invalidate(); }

std::optional<Rectangle> Bitmap::contentBounds(bool) const {
    // The disposed test must come first, as width() and height() throw on disposed data.
    if (!m_data || m_data->disposed()) return std::nullopt;
    return Rectangle(0, 0, m_data->width(), m_data->height());
}

bool Bitmap::hitTestLocal(double x, double y) const {
    auto b = contentBounds(false);
    return b && b->contains(x, y);
}

void Bitmap::renderContent(cairo_t* cr, const RenderContext& ctx) {
    cairo_surface_t* surface = m_data ? m_data->surface() : nullptr;
    if (!surface) return;
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // A mask counts as its full rectangle: the bitmap's own transparency plays no part here.
    if (ctx.maskMode) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    }
    const Matrix& m = ctx.deviceMatrix;
    bool snap = m_pixelSnapping == PixelSnapping::ALWAYS;
    // Scales within 0.001 of 1 count as unscaled: 1.0005 snaps, 1.01 does not, and neither does a
    // mirrored -1.
    if (m_pixelSnapping == PixelSnapping::AUTO)
        snap = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && std::abs(m.a - 1) <= 0.001 && std::abs(m.d - 1) <= 0.001;
    if (snap) {
        // Whole device pixels (at exactly 100 % the bitmap is then copied pixel for pixel).
        cairo_matrix_t cm;
        bool unit = std::abs(m.a - 1) <= 0.001 && std::abs(m.d - 1) <= 0.001 && m.b == 0 && m.c == 0;
        // Replaces the whole matrix of the context. A scale near 1 becomes exactly 1, while
        // "always" with a scale of 2 keeps the 2 and only rounds the offset, such as 10.4 to 10.
        cairo_matrix_init(&cm, unit ? 1 : m.a, m.b, m.c, unit ? 1 : m.d, std::round(m.tx), std::round(m.ty));
        cairo_set_matrix(cr, &cm);
    }
    Renderer::paintSurface(cr, surface, 0, 0, ctx.colorTransform,
                           m_smoothing || ctx.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
}

const PropertyTable& Bitmap::properties() {
    // Built once, on the first call, on top of the base class's table. The casts below rely on the
    // host being a Bitmap.
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObject::properties());
        p.add(u"smoothing", &Bitmap::smoothing, &Bitmap::setSmoothing);
        p.add(
            u"pixelSnapping", [](const PropertyHost& h) { return Value(static_cast<const Bitmap&>(h).pixelSnapping()); },
            [](PropertyHost& h, const Value& v) { static_cast<Bitmap&>(h).setPixelSnapping(v.toString()); });
        return p;
    }();
    return t;
}

}  // namespace platform
