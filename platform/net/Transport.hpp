#pragma once
// The one interface behind every load: HTTP(S) through libcurl, local files, and the scripted
// in-memory transport of tests. A transport reports through a TransportHandler, always later
// and on the loop thread, never inside start().
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class TransportJob;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// A request as it goes on the wire (UTF-8, query already in the URL).
struct TransportRequest {
    std::string url;
    std::string method = "GET";
    HeaderList headers;
    std::string body;
    std::string contentType;  // sent with a body
    double timeoutMs = 0;  // whole transfer; 0 (or less, or NaN) takes kDefaultTimeoutMs
    double connectTimeoutMs = 0;  // the same with kDefaultConnectTimeoutMs
    // The most body bytes one transfer takes; past it the transfer fails with an I/O failure.
    // 0 takes kDefaultMaxBodyBytes.
    uint64_t maxBodyBytes = 0;
    // Off: a 3xx is the answer (its Location header tells where), for callers that walk the hops.
    bool followRedirects = true;

    static constexpr double kDefaultTimeoutMs = 60000;
    static constexpr double kDefaultConnectTimeoutMs = 15000;
    static constexpr uint64_t kDefaultMaxBodyBytes = 32ull << 20;
    uint64_t effectiveMaxBodyBytes() const { return maxBodyBytes ? maxBodyBytes : kDefaultMaxBodyBytes; }
    // A longer time-out (an infinite one included) is cut to this, about 24 days, so that every
    // transfer still ends and the value fits the transports' integer milliseconds.
    static constexpr double kMaxTimeoutMs = 2147483647;
    double effectiveTimeoutMs() const { return effective(timeoutMs, kDefaultTimeoutMs); }
    double effectiveConnectTimeoutMs() const { return effective(connectTimeoutMs, kDefaultConnectTimeoutMs); }

private:
    static double effective(double ms, double fallback) { return ms > 0 ? std::min(ms, kMaxTimeoutMs) : fallback; }
};

// The final response's status line and headers (after redirects).
struct TransportResponse {
    int status = 0;
    HeaderList headers;
    std::string url;  // the URL that answered
    bool redirected = false;
};

enum class TransportFailure { IO, Timeout, Security };

// What a transport reports to. Between start() and the end (complete or fail) or cancel(), in
// this order: open once, response at most once, progress any number of times, then complete or
// fail once. No call follows cancel().
class TransportHandler {
public:
    virtual ~TransportHandler() = default;
    virtual void transportOpen() = 0;
    virtual void transportResponse(const TransportResponse& response) = 0;
    virtual void transportProgress(uint64_t bytesLoaded, uint64_t bytesTotal) = 0;
    // body holds the whole reply; status >= 400 arrives here too and the caller decides.
    virtual void transportComplete(std::string body) = 0;
    // reason is for the log: a fixed text, never the URL's query.
    virtual void transportFail(TransportFailure failure, const std::string& reason) = 0;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Starts a transfer. The handler must stay valid until the transfer ends or is cancelled;
    // keepAlive (may be null) is held until then, so an owner-less loader lives through its load.
    // The transport owns the job; the caller keeps a weak reference to cancel it.
    virtual std::shared_ptr<TransportJob> start(TransportRequest request, TransportHandler* handler,
                                                std::shared_ptr<void> keepAlive) = 0;
};

}  // namespace platform
