#pragma once
// A stand-in for the phone's embedded web view. Pages are plain HTTP(S) GETs through the
// platform's transports (no HTML is rendered): the view follows each 3xx itself, raising
// "locationChange" with the new location at every hop, then "complete" when a page has arrived,
// or "error" (its location set to the failing address) on a transport failure, a time-out, an
// HTTP error status or a scheme other than http(s). All three come later, on the loop. Attached
// to a stage, it is drawn as a plain panel at its view port above the whole display tree (a view
// port of zero size draws nothing). Its log lines never carry a URL's query.
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

class HttpFetch;
class Stage;

class WebView : public EventDispatcher {
public:
    static constexpr char16_t COMPLETE[] = u"complete";
    static constexpr char16_t LOCATION_CHANGE[] = u"locationChange";
    static constexpr char16_t ERROR[] = u"error";

    static std::shared_ptr<WebView> create();
    WebView() = default;
    ~WebView() override;

    // Attaches to a stage, or detaches with null.
    void stage(const std::shared_ptr<Stage>& stage);
    Stage* stage() const { return m_stage.lock().get(); }
    void viewPort(const Rectangle& rect);
    const Rectangle& viewPort() const { return m_viewPort; }

    void loadURL(const String& url);
    const String& location() const { return m_location; }
    // The body of the last page that arrived.
    const std::string& pageText() const { return m_page; }
    // Ends every load and detaches; no event after it. Throws when throwOnDispose is set (tests).
    void dispose();
    bool disposed() const { return m_disposed; }
    bool throwOnDispose = false;
    // Whole-transfer time-out of each page load.
    double timeoutMs = 30000;

private:
    std::weak_ptr<Stage> m_stage;
    Rectangle m_viewPort;
    uint64_t m_painter = 0;
    String m_location;
    std::string m_page;
    std::shared_ptr<HttpFetch> m_fetch;
    bool m_disposed = false;
    int m_hops = 0;

    void fetch(const String& url);
    void raise(StringView type);
    void paint();
};

}  // namespace platform
