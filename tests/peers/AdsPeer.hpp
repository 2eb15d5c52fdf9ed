#pragma once
// A local stand-in for the ads-configuration service: "/API/GetAdsProvidersWaterfall" over
// HTTP on 127.0.0.1, answering a waterfall (a JSON array of entries) and recording the Token
// of every request. Tests use it in-process on an ephemeral port; the program ads_peer serves
// it on a given port.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/HttpPeer.hpp"

namespace peers {

class AdsPeer {
public:
    // What the peer answers until told otherwise: Android and iOS entries of every provider.
    static std::string defaultWaterfallJson();

    explicit AdsPeer(int port = 0);
    ~AdsPeer();

    int port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>/API/"
    std::string baseUrl() const;

    void setWaterfallReply(testsupport::HttpPeerReply reply);
    void setWaterfallJson(const std::string& json);
    // Called on the peer's thread with each request's token (the program prints them).
    void onRequest(std::function<void(const std::string& token)> callback);

    // The decoded Token of every request, in order.
    std::vector<std::string> tokens() const;
    size_t count() const;
    void stop() { m_http.stop(); }

private:
    testsupport::HttpPeer m_http;
    mutable std::mutex m_mutex;
    testsupport::HttpPeerReply m_reply;
    std::function<void(const std::string&)> m_onRequest;
    std::vector<std::string> m_tokens;
};

}  // namespace peers
