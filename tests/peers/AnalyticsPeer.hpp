#pragma once
// A local stand-in for the analytics service: the configuration and server-time servlets and
// the event servlets under "/API/", over HTTP on 127.0.0.1. It records every request with its
// Token and Data as received. Tests use it in-process on an ephemeral port; the program
// analytics_peer serves it on a given port.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/HttpPeer.hpp"

namespace peers {

using testsupport::HttpPeerReply;

struct AnalyticsRequest {
    std::string servlet;  // the last path segment, "GetGameConfig", "Clicks", ...
    std::string token;    // the decoded Token ("" when absent)
    std::string data;     // the decoded Data ("" when absent)
    std::string target;   // path and raw query as sent
    bool hasData = false;
};

class AnalyticsPeer {
public:
    // The ten event servlets.
    static const std::vector<std::string>& eventServlets();
    // The configuration answered until a test says otherwise: every switch on, a ping
    // interval of 10 s, no server time (so the client asks GetSrvTime).
    static std::string defaultConfigJson();

    explicit AnalyticsPeer(int port = 0);
    ~AnalyticsPeer();

    int port() const { return m_http.port(); }
    // "http://127.0.0.1:<port>/API/"
    std::string baseUrl() const;

    void setConfigReply(HttpPeerReply reply);
    void setConfigJson(const std::string& json) { setConfigReply(HttpPeerReply::text(json)); }
    // GetSrvTime answers {"time": <this>} (default: the wall clock in ms at each request).
    void setServerTime(double ms);
    void setTimeReply(HttpPeerReply reply);
    // Every event servlet's answer (default "OK").
    void setEventReply(HttpPeerReply reply);
    // Called on the peer's thread for each request (the program prints them).
    void onRequest(std::function<void(const AnalyticsRequest&)> callback);

    std::vector<AnalyticsRequest> received() const;
    // Requests of one servlet, in the order they arrived.
    std::vector<AnalyticsRequest> received(const std::string& servlet) const;
    size_t count(const std::string& servlet) const;
    size_t total() const;

    // Stops answering; connections are refused from now on.
    void stop() { m_http.stop(); }

private:
    testsupport::HttpPeer m_http;
    mutable std::mutex m_mutex;
    HttpPeerReply m_config;
    std::unique_ptr<HttpPeerReply> m_time;  // null: the wall clock
    double m_serverTime = -1;
    HttpPeerReply m_event;
    std::function<void(const AnalyticsRequest&)> m_onRequest;
    std::vector<AnalyticsRequest> m_received;

    HttpPeerReply answer(const std::string& servlet, const testsupport::HttpPeerRequest& request);
};

}  // namespace peers
