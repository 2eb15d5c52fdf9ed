/*
 * Loads pages by following redirects by hand and paints a placeholder panel over the stage.
 * loadURL() resets the state and calls fetch(), whose reply handler either moves on to the next
 * hop, stores the page or reports an error, with events going out through raise(). At most one
 * fetch is held in m_fetch, and one overlay painter in m_painter, where 0 means none. Callbacks
 * hold weak pointers, so neither a pending load nor the overlay keeps the view alive. The view
 * must be owned by a shared_ptr, as create() arranges, because shared_from_this() is used.
 */
#include "platform/extensions/WebView.hpp"

#include <cairo.h>

#include "platform/core/Error.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/net/HttpFetch.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {
constexpr int kMaxHops = 20;

// A Location header against the address that gave it.
String resolve(const String& base, const std::string& location) {
    String loc = fromUtf8(location);
    if (startsWith(loc, u"http://") || startsWith(loc, u"https://")) return loc;
    long schemeEnd = indexOf(base, u"://");
    if (schemeEnd < 0) return loc;
    long pathStart = indexOf(base, u"/", schemeEnd + 3);
    String origin = pathStart < 0 ? base : substring(base, 0, pathStart);
    if (startsWith(loc, u"/")) return origin + loc;
    long cut = lastIndexOf(substring(base, 0, indexOf(base, u"?") < 0 ? 0x7fffffff : indexOf(base, u"?")), u"/");
    return (cut > schemeEnd + 2 ? substring(base, 0, cut + 1) : origin + u"/") + loc;
}
}  // namespace

std::shared_ptr<WebView> WebView::create() { return std::make_shared<WebView>(); }

WebView::~WebView() {
    if (m_fetch) m_fetch->cancel();
    if (m_painter) OverlayLayer::remove(m_painter);
}

void WebView::stage(const std::shared_ptr<Stage>& stage) {
    // The old painter goes first, so moving to another stage never leaves two panels registered.
    if (m_painter) {
        OverlayLayer::remove(m_painter);
        m_painter = 0;
    }
    m_stage = stage;
    if (stage && !m_disposed) {
        std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
        m_painter = OverlayLayer::add(stage.get(), [weak](cairo_t* cr) {
            auto self = weak.lock();
            if (!self) return;
            // The view port is read at paint time, so moving the panel needs a repaint but no new
            // registration.
            const Rectangle& r = self->m_viewPort;
            if (r.width <= 0 || r.height <= 0) return;
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_set_source_rgb(cr, 0.97, 0.97, 0.98);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.55, 0.58, 0.65);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    }
}

void WebView::viewPort(const Rectangle& rect) {
    // Where it was and where it is change, its border's stroke included.
    auto changed = [this] {
        auto stage = m_stage.lock();
        if (!stage || !m_painter) return;
        Rectangle r = m_viewPort;
        r.inflate(2, 2);
        OverlayLayer::invalidate(stage.get(), r);
    };
    changed();
    m_viewPort = rect;
    changed();
}

void WebView::loadURL(const String& url) {
    if (m_disposed) return;
    if (m_fetch) m_fetch->cancel();
    m_fetch.reset();
    m_hops = 0;
    m_location = url;
    fetch(url);
}

void WebView::fetch(const String& url) {
    std::string wire = toUtf8(url);
    std::string scheme = urlScheme(wire);
    if (scheme != "http" && scheme != "https") {
        std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
        // Posted rather than raised here, so the error arrives after loadURL() has returned, as
        // other outcomes do.
        Runtime::instance().post([weak] {
            if (auto self = weak.lock()) self->raise(ERROR);
        });
        return;
    }
    TransportRequest request;
    request.url = wire;
    request.timeoutMs = timeoutMs;
    // The transport must hand back each 3xx itself, otherwise the handler could not raise an event
    // for every hop.
    request.followRedirects = false;
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    m_fetch = HttpFetch::start(std::move(request), [weak, url](const HttpFetch::Reply& reply) {
        auto self = weak.lock();
        if (!self || self->m_disposed) return;
        // Cleared before any event, so that a fetch found in m_fetch after raise() must come from
        // a listener.
        self->m_fetch.reset();
        std::string next = reply.header("Location");
        // Twenty redirects are followed. A further one, or a 3xx without a Location, fails the 2xx
        // test below too and ends as an error.
        if (reply.ok && reply.status >= 300 && reply.status < 400 && !next.empty() && self->m_hops < kMaxHops) {
            ++self->m_hops;
            self->m_location = resolve(url, next);
            self->raise(LOCATION_CHANGE);
            // A listener may have disposed the view or started another load during the event; the
            // old redirect chain then stops here.
            if (!self->m_disposed && !self->m_fetch) self->fetch(self->m_location);
            return;
        }
        if (reply.ok && reply.status >= 200 && reply.status < 300) {
            self->m_page = reply.body;
            self->raise(COMPLETE);
            return;
        }
        Runtime::instance().log(u"[WebView] page failed: " + urlWithoutQuery(url));
        self->m_location = url;
        self->raise(ERROR);
    });
}

void WebView::raise(StringView type) {
    if (m_disposed) return;
    dispatchEvent(std::make_shared<Event>(String(type)));
}

void WebView::dispose() {
    // Thrown before anything changes, so the view stays usable after the exception.
    if (throwOnDispose) throw IllegalOperationError(u"The web view could not be disposed.");
    // Set before the cancel, so a reply that still gets through is ignored by the handler in
    // fetch().
    m_disposed = true;
    if (m_fetch) m_fetch->cancel();
    m_fetch.reset();
    stage(nullptr);
}

}  // namespace platform
