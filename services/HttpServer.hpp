#pragma once
// A small HTTP/1.1 server on 127.0.0.1 that bounds what any one client may take: the whole
// request (header and body) must arrive within a deadline, the header and the body have size
// limits checked as they arrive (an announced body over the limit is refused before a byte of
// it is read), any refusal closes the connection, and past a number of connections at once new
// ones are refused with 503. One thread does all the I/O; handlers that may take long run on a
// small pool of their own, so a slow one never holds up the others or the cheap routes.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct HttpRequest {
    std::string method;  // as sent, e.g. "GET"
    std::string path;    // the target up to '?'
    std::string query;   // the target after '?', still encoded
    std::string body;
    // A query parameter, percent-decoded with '+' read as a blank; the first when repeated.
    std::optional<std::string> param(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
};

class HttpServer {
public:
    struct Limits {
        std::chrono::milliseconds requestDeadline{10000};  // to receive one request, header and body
        std::chrono::milliseconds writeDeadline{10000};    // to take one response
        size_t maxHeaderBytes = 32 * 1024;
        size_t maxBodyBytes = 1024 * 1024;
        size_t maxConnections = 256;
        unsigned handlerThreads = 8;
    };
    // Inline handlers must be quick: they run on the I/O thread. Pooled ones may take long.
    enum class Run { Inline, Pooled };
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Makes the body of the server's own refusals (404, 405, 408, 413, 431, 400, 503).
    using Refusal = std::function<HttpResponse(int status, const char* code, const char* description)>;

    HttpServer(Limits limits, Refusal refusal);
    ~HttpServer();  // stops, then waits for the handlers still running
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Routes are set before start. A GET route answers HEAD as well, without the body.
    void route(const std::string& method, const std::string& path, Run run, Handler handler);

    // Listens on 127.0.0.1:port (0: a free one) and serves from threads of its own; returns the
    // port. Throws std::runtime_error when the port cannot be had.
    int start(int port);
    // Stops accepting and closes the connections that wait for or are receiving a request;
    // answers under way may still go out until the grace is over, then every connection is
    // closed. Returns then, even while pooled handlers still run (what they answer is dropped).
    // Idempotent.
    void stop(std::chrono::milliseconds grace);
    // Waits for the pooled handlers still running (after stop).
    void join();

    const Limits& limits() const { return m_limits; }

    struct Impl;

private:
    Limits m_limits;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace services
