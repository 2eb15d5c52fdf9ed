/*
 * Answers a fixed set of GET servlets through one handler and records what each request carried.
 * The constructor registers a route per servlet; answer() logs the request, picks the
 * configuration, time or event reply by servlet name and then runs the callback. Tests change
 * replies and read the log while the server's thread answers, so that shared state is touched
 * under m_mutex and the log is handed out as copies.
 */
#include "tests/peers/AnalyticsPeer.hpp"

#include <chrono>
#include <cstdio>

namespace peers {

const std::vector<std::string>& AnalyticsPeer::eventServlets() {
    static const std::vector<std::string> servlets = {"Clicks",   "Errors", "Applications", "Socials", "Advertisements",
                                                      "Tutorials", "Users", "Screens",      "Custom",  "DeviceInfo"};
    return servlets;
}

std::string AnalyticsPeer::defaultConfigJson() {
    return "{\"ScreensReportsEnabled\":true,\"TutorialsReportsEnabled\":true,\"ApplicationsReportsEnabled\":true,"
           "\"SocialsReportsEnabled\":true,\"AdsReportsEnabled\":true,\"UsersReportsEnabled\":true,"
           "\"ClicksReportsEnabled\":true,\"CustomEventsReportsEnabled\":true,"
           "\"AppPerformanceReportsEnabled\":true,\"DevicesInforeportsEnabled\":true,\"PingIntervalSecs\":10}";
}

AnalyticsPeer::AnalyticsPeer(int port)
    : m_http(testsupport::HttpPeer::Scheme::Http, port),
      m_config(HttpPeerReply::text(defaultConfigJson())),
      m_event(HttpPeerReply::text("OK")) {
    m_config.contentType = "application/json";
    // A copy, so the two servlets added below do not enter the shared static list.
    std::vector<std::string> servlets = eventServlets();
    servlets.push_back("GetGameConfig");
    servlets.push_back("GetSrvTime");
    for (const std::string& servlet : servlets) {
        // Each handler keeps its own copy of servlet, because the vector it comes from is gone
        // when the constructor ends.
        m_http.route("GET", "/API/" + servlet,
                     [this, servlet](const testsupport::HttpPeerRequest& r) { return answer(servlet, r); });
    }
}

// The server has to stop while the mutex, the replies and the log still exist, since answer() uses
// them on the server's thread.
AnalyticsPeer::~AnalyticsPeer() { m_http.stop(); }

std::string AnalyticsPeer::baseUrl() const { return m_http.url("/API/"); }

void AnalyticsPeer::setConfigReply(HttpPeerReply reply) {
    std::lock_guard lock(m_mutex);
    m_config = std::move(reply);
}

void AnalyticsPeer::setServerTime(double ms) {
    std::lock_guard lock(m_mutex);
    // A reply set by setTimeReply would win over the number, so it is dropped. A negative ms
    // brings the wall clock back.
    m_time.reset();
    m_serverTime = ms;
}

void AnalyticsPeer::setTimeReply(HttpPeerReply reply) {
    std::lock_guard lock(m_mutex);
    m_time = std::make_unique<HttpPeerReply>(std::move(reply));
}

void AnalyticsPeer::setEventReply(HttpPeerReply reply) {
    std::lock_guard lock(m_mutex);
    m_event = std::move(reply);
}

void AnalyticsPeer::onRequest(std::function<void(const AnalyticsRequest&)> callback) {
    std::lock_guard lock(m_mutex);
    m_onRequest = std::move(callback);
}

HttpPeerReply AnalyticsPeer::answer(const std::string& servlet, const testsupport::HttpPeerRequest& request) {
    AnalyticsRequest seen;
    seen.servlet = servlet;
    seen.token = request.param("Token");
    // Tells "Data=" from a missing Data; the decoded text is empty in both cases.
    seen.hasData = request.params.count("Data") > 0;
    seen.data = request.param("Data");
    seen.target = request.target;
    std::function<void(const AnalyticsRequest&)> callback;
    HttpPeerReply reply;
    {
        std::lock_guard lock(m_mutex);
        // Logged before the callback runs, so a count taken inside the callback includes this
        // request.
        m_received.push_back(seen);
        callback = m_onRequest;
        if (servlet == "GetGameConfig") {
            reply = m_config;
        } else if (servlet == "GetSrvTime") {
            if (m_time) {
                reply = *m_time;
            } else {
                double ms = m_serverTime;
                if (ms < 0) {
                    ms = std::chrono::duration<double, std::milli>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
                }
                char body[64];
                // The format writes a whole number without fraction or exponent: 1.5e12 gives
                // {"time":1500000000000}, 22 characters, well inside the buffer.
                std::snprintf(body, sizeof body, "{\"time\":%.0f}", ms);
                reply = HttpPeerReply::text(body);
                reply.contentType = "application/json";
            }
        } else {
            // What is left is an event servlet, since only the names registered in the constructor
            // reach this method.
            reply = m_event;
        }
    }
    // Runs without the lock, so the callback may call received() or change the replies; the answer
    // to this request is already chosen.
    if (callback) callback(seen);
    return reply;
}

std::vector<AnalyticsRequest> AnalyticsPeer::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::vector<AnalyticsRequest> AnalyticsPeer::received(const std::string& servlet) const {
    std::lock_guard lock(m_mutex);
    std::vector<AnalyticsRequest> out;
    for (const auto& r : m_received)
        if (r.servlet == servlet) out.push_back(r);
    return out;
}

size_t AnalyticsPeer::count(const std::string& servlet) const {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : m_received) n += r.servlet == servlet;
    return n;
}

size_t AnalyticsPeer::total() const {
    std::lock_guard lock(m_mutex);
    return m_received.size();
}

}  // namespace peers
