#pragma once
// Stand-in for the web-analytics tracker library that a second analytics engine drives: a
// small client that sends each page view and event as one HTTP GET to a collector URL. The
// collector is a setting (setCollectorUrl, else LEXIQUILL_WEB_ANALYTICS_URL); without one, or
// without an account id, the tracker is not ready and sends nothing. Values go into the query
// URL-encoded; sends are fire-and-forget and a failed one is dropped; no line it writes
// carries the query.
#include <memory>

#include "platform/core/String.hpp"

namespace platform {

class DisplayObject;

class WebAnalyticsTracker {
public:
    static constexpr char16_t MODE_STANDALONE[] = u"standalone";

    // display: the stage the tracker reports for (only kept); debug traces one line per send.
    WebAnalyticsTracker(std::weak_ptr<DisplayObject> display, String accountID, String mode, bool debug);

    bool isReady() const;
    void trackPageview(const String& page);
    // label may be empty (left out); value NaN means no value.
    void trackEvent(const String& category, const String& action, const String& label, double value);

    const String& mode() const { return m_mode; }
    bool debug() const { return m_debug; }
    // A random id of this tracker's client, sent with every hit.
    const String& clientID() const { return m_clientID; }

    // The collector every tracker sends to; "" takes the environment's choice again.
    static void setCollectorUrl(StringView url);
    static String collectorUrl();

private:
    std::weak_ptr<DisplayObject> m_display;
    String m_accountID;
    String m_mode;
    bool m_debug;
    String m_clientID;

    void send(const String& kind, const String& query);
};

}  // namespace platform
