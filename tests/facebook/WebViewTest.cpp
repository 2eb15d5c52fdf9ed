/*
 * Checks the web view's two sides: the events it sends while loading a page, and the panel it
 * draws on a stage's overlay. Loads run against the local peer and report only once the loop runs,
 * so listeners are compared after a wait. The panel is painted into a separate cairo surface,
 * where single pixels can be read.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/core/Error.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/extensions/WebView.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;

class WebViewTest : public FacebookPeerTest {};

TEST_F(WebViewTest, PagesWalkTheirRedirectsOneLocationChangePerHop) {
    const String b = base();
    struct Case {
        String address;
        std::vector<std::pair<String, String>> events;  // type, location
    };
    // The logout page redirects once, so one locationChange comes before complete. Loading the
    // root directly gives complete alone. A failed load reports the address that was asked for.
    const std::vector<Case> cases = {
        {b + u"/logout.php?next=" + b, {{u"locationChange", b + u"/"}, {u"complete", b + u"/"}}},
        {b + u"/", {{u"complete", b + u"/"}}},
        {b + u"/no/such/page?x=1", {{u"error", b + u"/no/such/page?x=1"}}},
        {u"ftp://127.0.0.1/file", {{u"error", u"ftp://127.0.0.1/file"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.address));
        auto view = WebView::create();
        std::vector<std::pair<String, String>> seen;
        for (const char16_t* type : {WebView::COMPLETE, WebView::LOCATION_CHANGE, WebView::ERROR})
            // The view keeps its listeners: they see it through a plain pointer, not an owning one.
            view->addEventListener(type, [&seen, v = view.get()](Event& e) { seen.emplace_back(e.type(), v->location()); });
        view->loadURL(c.address);
        EXPECT_TRUE(seen.empty()) << "events come later, never inside loadURL";
        // The count alone could be met by a location change, so the last event must also be one
        // that ends the load.
        ASSERT_TRUE(waitFor([&] { return seen.size() == c.events.size() && seen.back().first != u"locationChange"; }));
        EXPECT_EQ(seen, c.events);
    }
    EXPECT_EQ(lineCount(u"x=1"), 0u) << "a failing page is logged without its query";
}

TEST_F(WebViewTest, AnAttachedViewIsAPanelOnTheOverlayUntilDisposed) {
    auto stage = platform::make<Stage>(200, 100);
    auto view = WebView::create();
    view->viewPort(Rectangle(0, 50, 0, 0));
    view->stage(stage);
    EXPECT_TRUE(OverlayLayer::any(stage.get())) << "a zero view port is allowed";
    // Drawn at its view port, over whatever lies beneath.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
    cairo_t* cr = cairo_create(surface);
    view->viewPort(Rectangle(20, 10, 100, 50));
    OverlayLayer::paint(stage.get(), cr);
    cairo_surface_flush(surface);
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels. Alpha is the top byte of each.
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           y * cairo_image_surface_get_stride(surface))[x];
    };
    // The view port covers x 20 to 120 and y 10 to 60, so (70, 35) is its centre and (150, 80)
    // lies beyond both edges.
    EXPECT_EQ(pixel(70, 35) >> 24, 0xFFu) << "inside the view port";
    EXPECT_EQ(pixel(150, 80) >> 24, 0u) << "outside it";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // A disposal that throws must leave the view able to be disposed of again, and the second call
    // then takes the panel off the overlay.
    view->throwOnDispose = true;
    EXPECT_THROW(view->dispose(), Error);
    view->throwOnDispose = false;
    view->dispose();
    EXPECT_FALSE(OverlayLayer::any(stage.get()));
    EXPECT_TRUE(view->disposed());
}

}  // namespace
}  // namespace facebooktest
