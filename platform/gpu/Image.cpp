/*
 * Draws a texture stretched over a stored rectangle and repaints when the texture's pixels change.
 * The image registers itself as an observer of the pixels it shows, and each change of texture
 * moves that registration. Setters that alter the look end in invalidate(), and renderContent()
 * reads the current state when painting.
 */
#include "platform/gpu/Image.hpp"

#include <algorithm>

#include "platform/core/Error.hpp"
#include "platform/core/PropertyTable.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/RenderContext.hpp"

namespace platform::gpu {

namespace {

[[noreturn]] void nullTexture() { throw ArgumentError(u"Texture cannot be null"); }

}  // namespace

Image::Image(platform::MakeKey makeKey, TexturePtr texture) : DisplayObject(makeKey) {
    if (!texture) nullTexture();
    // Registered before the move, which leaves the parameter empty.
    watch(texture);
    m_texture = std::move(texture);
    m_width = m_texture->width();
    m_height = m_texture->height();
}

// The pixels can outlive the image, so its registration must not stay behind.
Image::~Image() { unwatch(); }

void Image::watch(const TexturePtr& texture) { texture->pixels().addObserver(this); }

void Image::unwatch() {
    if (m_texture) m_texture->pixels().removeObserver(this);
}

void Image::setTexture(TexturePtr texture) {
    if (!texture) nullTexture();
    if (texture == m_texture) return;
    // unwatch() works on m_texture, so it has to run before the member is replaced. The size is
    // left as it was.
    unwatch();
    watch(texture);
    m_texture = std::move(texture);
    invalidate();
}

void Image::readjustSize() {
    // After dispose() there is nothing to measure, and the last size stays.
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

// The stored rectangle counts, not the texture, so the bounds remain after dispose().
std::optional<Rectangle> Image::contentBounds(bool) const { return Rectangle(0, 0, m_width, m_height); }

bool Image::hitTestLocal(double x, double y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

void Image::renderContent(cairo_t* cr, const RenderContext& ctx) {
    // The texture may have been disposed by another holder while this image still points to it, so
    // both cases pass a null surface.
    cairo_surface_t* surface = m_texture && !m_texture->disposed() ? m_texture->pixels().surface() : nullptr;
    // Just "none" turns smoothing off; "bilinear" and "trilinear" are painted alike.
    Renderer::paintStretched(cr, surface, m_width, m_height, ctx, m_smoothing != TextureSmoothing::NONE);
}

const PropertyTable& Image::properties() {
    // Built once on first use on top of the base class's table. Setting by name goes through
    // setSmoothing(), so an invalid mode throws here too.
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
