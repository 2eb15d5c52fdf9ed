#include "platform/gpu/Image.hpp"

#include <algorithm>

#include "platform/core/Error.hpp"
#include "platform/core/PropertyTable.hpp"
#include "platform/display/PixelOps.hpp"
#include "platform/display/RenderContext.hpp"

namespace platform::gpu {

namespace {

[[noreturn]] void nullTexture() { throw ArgumentError(u"Texture cannot be null"); }

}  // namespace

Image::Image(TexturePtr texture) {
    if (!texture) nullTexture();
    watch(texture);
    m_texture = std::move(texture);
    m_width = m_texture->width();
    m_height = m_texture->height();
}

Image::~Image() { unwatch(); }

void Image::watch(const TexturePtr& texture) { texture->pixels().addObserver(this); }

void Image::unwatch() {
    if (m_texture) m_texture->pixels().removeObserver(this);
}

void Image::setTexture(TexturePtr texture) {
    if (!texture) nullTexture();
    if (texture == m_texture) return;
    unwatch();
    watch(texture);
    m_texture = std::move(texture);
    invalidate();
}

void Image::readjustSize() {
    if (!m_texture) return;
    m_width = m_texture->width();
    m_height = m_texture->height();
    invalidate();
}

void Image::setSmoothing(StringView mode) {
    if (!TextureSmoothing::isValid(mode)) throw ArgumentError(u"Invalid smoothing mode: " + String(mode));
    if (mode == m_smoothing) return;
    m_smoothing = String(mode);
    invalidate();
}

void Image::dispose() {
    unwatch();
    m_texture.reset();
    invalidate();
}

std::optional<Rectangle> Image::contentBounds(bool) const { return Rectangle(0, 0, m_width, m_height); }

bool Image::hitTestLocal(double x, double y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

void Image::renderContent(cairo_t* cr, const RenderContext& ctx) {
    cairo_surface_t* surface = m_texture && !m_texture->disposed() ? m_texture->pixels().surface() : nullptr;
    if (!surface || m_width <= 0 || m_height <= 0) return;
    if (ctx.maskMode) {
        cairo_rectangle(cr, 0, 0, m_width, m_height);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    }
    const ColorTransform& ct = ctx.colorTransform;
    cairo_surface_t* tinted = nullptr;
    cairo_surface_t* src = surface;
    double alpha = 1;
    if (!ct.isAlphaOnly())
        src = tinted = PixelOps::transformedCopy(surface, ct);
    else
        alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, m_width, m_height);
    cairo_clip(cr);
    cairo_scale(cr, m_width / m_texture->nativeWidth(), m_height / m_texture->nativeHeight());
    cairo_set_source_surface(cr, src, 0, 0);
    const bool smooth = m_smoothing != TextureSmoothing::NONE || ctx.smoothing;
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Clamped at the edges, as textures are sampled.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    if (tinted) cairo_surface_destroy(tinted);
}

const PropertyTable& Image::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObject::properties());
        p.add(
            u"smoothing", [](const PropertyHost& h) { return Value(static_cast<const Image&>(h).smoothing()); },
            [](PropertyHost& h, const Value& v) { static_cast<Image&>(h).setSmoothing(v.toString()); });
        return p;
    }();
    return t;
}

}  // namespace platform::gpu
