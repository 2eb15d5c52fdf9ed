/*
 * Serves one GET route and keeps a log of the tokens it was asked with. The server's thread runs
 * the route handler while a test's thread changes the reply and reads the log, so m_mutex guards
 * the reply, the callback and the tokens. A new reply or callback applies from the next request
 * that takes the lock.
 */
#include "tests/peers/AdsPeer.hpp"

namespace peers {

using testsupport::HttpPeerReply;

std::string AdsPeer::defaultWaterfallJson() {
    return R"([
 {"AdsProviderID":"1","AdsProviderName":"AdMob","Type":"Banner","Platform":"Android","AdID":"admob-banner-1"},
 {"AdsProviderID":"2","AdsProviderName":"Inneractive","Type":"Banner","Platform":"Android","AdID":"ia-banner-1"},
 {"AdsProviderID":"1","AdsProviderName":"AdMob","Type":"Interstitial","Platform":"Android","AdID":"admob-int-1"},
 {"AdsProviderID":"2","AdsProviderName":"Inneractive","Type":"Interstitial","Platform":"Android","AdID":"ia-int-1"},
 {"AdsProviderID":"3","AdsProviderName":"Vungle","Type":"Interstitial","Platform":"Android","AdID":"vungle-1"},
 {"AdsProviderID":"3","AdsProviderName":"Vungle","Type":"IncentivisedVideo","Platform":"Android","AdID":"vungle-1"},
 {"AdsProviderID":"1","AdsProviderName":"AdMob","Type":"Banner","Platform":"iOS","AdID":"admob-banner-ios"}
])";
}

AdsPeer::AdsPeer(int port) : m_http(testsupport::HttpPeer::Scheme::Http, port) {
    // Set before the route exists, so the first request already finds a reply.
    setWaterfallJson(defaultWaterfallJson());
    m_http.route("GET", "/API/GetAdsProvidersWaterfall", [this](const testsupport::HttpPeerRequest& r) {
        std::function<void(const std::string&)> callback;
        HttpPeerReply reply;
        const std::string token = r.param("Token");
        {
            // Callback and reply are copied under the lock and used after its release. A callback
            // may therefore call tokens() or set a new reply; with this non-recursive mutex still
            // held, that would deadlock.
            std::lock_guard lock(m_mutex);
            m_tokens.push_back(token);
            callback = m_onRequest;
            reply = m_reply;
        }
        if (callback) callback(token);
        return reply;
    });
}

// m_http is declared first and so destroyed last; stopping it here keeps its handler from using
// the mutex and the reply after they are gone.
AdsPeer::~AdsPeer() { m_http.stop(); }

std::string AdsPeer::baseUrl() const { return m_http.url("/API/"); }

void AdsPeer::setWaterfallReply(HttpPeerReply reply) {
    std::lock_guard lock(m_mutex);
    m_reply = std::move(reply);
}

void AdsPeer::setWaterfallJson(const std::string& json) {
    HttpPeerReply reply = HttpPeerReply::text(json);
    reply.contentType = "application/json";
    setWaterfallReply(reply);
}

void AdsPeer::onRequest(std::function<void(const std::string&)> callback) {
    std::lock_guard lock(m_mutex);
    m_onRequest = std::move(callback);
}

std::vector<std::string> AdsPeer::tokens() const {
    std::lock_guard lock(m_mutex);
    return m_tokens;
}

size_t AdsPeer::count() const {
    std::lock_guard lock(m_mutex);
    return m_tokens.size();
}

}  // namespace peers
