/*
 * Builds analytics hits as query strings and sends each as a request through a URLLoader. The two
 * track methods encode their own fields and hand them to send(), which checks readiness, adds the
 * account, client id and kind, and starts the load. The collector address is looked up again for
 * every hit, so a change takes effect on the next one, even for existing trackers.
 */
#include "platform/extensions/WebAnalyticsTracker.hpp"
#include "platform/core/ProcessState.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Number.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Trace.hpp"

namespace platform {

namespace {

struct Collector {
    String url;
};
// Returns a reference, so setCollectorUrl() assigns straight into the shared setting.
String& collectorSetting() { return ProcessState::get<Collector>().url; }

String enc(StringView s) { return Number::encodeURIComponent(s); }

// Four 32-bit parts of eight hex digits give 32 characters plus the terminator, which fits the
// 40-byte buffer. The cast needs random() to stay below 1, or the product would not fit in 32
// bits.
String randomClientID() {
    char buf[40];
    Runtime& rt = Runtime::instance();
    auto part = [&rt] { return static_cast<unsigned>(rt.random() * 4294967296.0); };
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", part(), part(), part(), part());
    return fromUtf8(buf);
}

}  // namespace

WebAnalyticsTracker::WebAnalyticsTracker(std::weak_ptr<DisplayObject> display, String accountID, String mode,
                                         bool debug)
    : m_display(std::move(display)),
      m_accountID(std::move(accountID)),
      m_mode(std::move(mode)),
      m_debug(debug),
      m_clientID(randomClientID()) {}

void WebAnalyticsTracker::setCollectorUrl(StringView url) { collectorSetting() = String(url); }

// The setting wins over the environment variable. If both are unset or empty, the result is empty
// and isReady() is false.
String WebAnalyticsTracker::collectorUrl() {
    if (!collectorSetting().empty()) return collectorSetting();
    if (const char* env = std::getenv("LEXIQUILL_WEB_ANALYTICS_URL")) return fromUtf8(env);
    return {};
}

bool WebAnalyticsTracker::isReady() const { return !m_accountID.empty() && !collectorUrl().empty(); }

void WebAnalyticsTracker::trackPageview(const String& page) {
    send(u"pageview", u"&page=" + enc(page));
}

void WebAnalyticsTracker::trackEvent(const String& category, const String& action, const String& label,
                                     double value) {
    String query = u"&category=" + enc(category) + u"&action=" + enc(action);
    if (!label.empty()) query += u"&label=" + enc(label);
    // NaN is the mark for no value, so a real 0 is still sent.
    if (!std::isnan(value)) query += u"&value=" + enc(Number::toString(value));
    send(u"event", query);
}

void WebAnalyticsTracker::send(const String& kind, const String& query) {
    if (!isReady()) return;
    String url = collectorUrl();
    // A collector address may already carry a query: "/hit?v=1" continues with "&account=", while
    // "/hit" gets "?account=".
    url += contains(url, u"?") ? u"&" : u"?";
    // kind goes in unencoded because the callers pass fixed plain words; query arrives with its
    // values already encoded and starts with "&".
    url += u"account=" + enc(m_accountID) + u"&client=" + enc(m_clientID) + u"&kind=" + kind + query;
    URLRequest request(url);
    auto loader = URLLoader::create();
    // A lost hit is dropped quietly: a failure nobody listened to would count as uncaught.
    Listener ignore([](Event&) {});
    loader->addEventListener(IOErrorEvent::IO_ERROR, ignore);
    loader->addEventListener(SecurityErrorEvent::SECURITY_ERROR, ignore);
    try {
        loader->load(request);
    } catch (...) {
        return;  // a collector URL that cannot be sent to sends nothing
    }
    // Reached once load() has returned without throwing, so the line means the hit was started,
    // not that it was delivered.
    if (m_debug) Trace::trace(u"[WebAnalyticsTracker] >> hit sent: " + kind);
}

}  // namespace platform
