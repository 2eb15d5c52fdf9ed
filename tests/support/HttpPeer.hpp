#pragma once
// A local HTTP server for tests: listens on 127.0.0.1 on an ephemeral port in its own thread,
// answers with the routes a test sets (any time, from any thread) and records every request.
// Connections are closed after each reply, so stopping the peer takes effect at once. It can
// also speak TLS with a self-signed certificate.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

struct HttpPeerRequest {
    std::string method;
    std::string path;  // without the query
    std::string target;  // as sent: path and raw query
    std::string body;
    std::multimap<std::string, std::string> params;  // decoded query (and form body)
    std::vector<std::pair<std::string, std::string>> headers;

    std::string param(const std::string& name) const;  // "" when absent
    std::string header(std::string_view name) const;  // case-insensitive; "" when absent
};

struct HttpPeerReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Wait this long before answering; cut short when the peer stops.
    int stallMs = 0;
    // Send only this many bytes of the body (announcing all of it), then drop the connection:
    // a reply broken off midway. Negative: the whole body.
    long cutAfter = -1;

    static HttpPeerReply text(std::string body, int status = 200);
};

class HttpPeer {
public:
    using Handler = std::function<HttpPeerReply(const HttpPeerRequest&)>;

    // Https serves a fresh self-signed certificate for 127.0.0.1, which no client should trust.
    enum class Scheme { Http, Https };

    explicit HttpPeer(Scheme scheme = Scheme::Http);  // listening when constructed
    // On a given port of 127.0.0.1 (0: an ephemeral one), for peers started by hand.
    HttpPeer(Scheme scheme, int port);
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    // method "" matches any method (HEAD is served by GET routes). Unrouted paths get 404.
    void route(std::string method, std::string path, Handler handler);
    void route(std::string method, std::string path, HttpPeerReply reply);

    int port() const { return m_port; }
    std::string url(std::string_view pathAndQuery = "/") const;

    std::vector<HttpPeerRequest> requests() const;
    size_t requestCount() const;
    // Blocks until count requests have arrived or timeoutMs passed; true when they have.
    bool waitForRequests(size_t count, int timeoutMs) const;

    // Stops listening; later connections are refused. Idempotent.
    void stop();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    Scheme m_scheme;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;
    std::vector<HttpPeerRequest> m_requests;

    HttpPeerReply answer(const HttpPeerRequest& request);
};

}  // namespace testsupport
