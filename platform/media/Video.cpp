/*
 * Draws the latest picture of an attached stream, stretched over the object's own rectangle.
 * Attaching registers this object as a view of the stream, and streamFrameChanged() then picks up
 * the current frame and asks for a redraw. The video holds its own reference to the picture, so it
 * can still draw it after the stream has let go.
 */
#include "platform/media/Video.hpp"

#include <algorithm>

#include "platform/core/PropertyTable.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/media/NetStream.hpp"

namespace platform {

Video::Video(MakeKey makeKey, int width, int height)
    : DisplayObject(makeKey), m_width(std::max(width, 0)), m_height(std::max(height, 0)) {}

Video::~Video() {
    // The stream was given a bare pointer to this object, which must not outlive it.
    if (m_stream) m_stream->removeView(this);
}

void Video::attachNetStream(std::shared_ptr<NetStream> stream) {
    if (stream == m_stream) return;
    if (m_stream) m_stream->removeView(this);
    m_stream = std::move(stream);
    if (!m_stream) return;
    m_stream->addView(this);
    // A stream that already has a picture shows it now instead of at its next change.
    if (m_stream->currentFrame()) streamFrameChanged();
}

void Video::streamFrameChanged() {
    // With no current frame the old picture stays and is only redrawn.
    if (m_stream && m_stream->currentFrame()) m_picture = m_stream->currentFrame();
    invalidate();
}

void Video::clear() {
    m_picture.reset();
    invalidate();
}

void Video::setSmoothing(bool v) {
    if (v == m_smoothing) return;
    m_smoothing = v;
    invalidate();
}

int Video::videoWidth() const { return m_stream ? m_stream->videoWidth() : 0; }

int Video::videoHeight() const { return m_stream ? m_stream->videoHeight() : 0; }

std::optional<Rectangle> Video::contentBounds(bool) const { return Rectangle(0, 0, m_width, m_height); }

// The right and bottom edges lie outside: at width 320, x = 319.9 hits and x = 320 does not.
bool Video::hitTestLocal(double x, double y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

void Video::renderContent(cairo_t* cr, const RenderContext& ctx) {
    Renderer::paintStretched(cr, m_picture ? m_picture->surface() : nullptr, m_width, m_height, ctx, m_smoothing);
}

const PropertyTable& Video::properties() {
    static const PropertyTable t = [] {
        PropertyTable p(&DisplayObject::properties());
        p.add(u"smoothing", &Video::smoothing, &Video::setSmoothing);
        p.add(u"deblocking", &Video::deblocking, &Video::setDeblocking);
        p.add(u"videoWidth", &Video::videoWidth);
        p.add(u"videoHeight", &Video::videoHeight);
        return p;
    }();
    return t;
}

}  // namespace platform
