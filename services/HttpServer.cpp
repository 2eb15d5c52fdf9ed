/*
 * Serves HTTP on the loopback address: one I/O thread accepts connections and drives a chain of
 * callbacks for each, while pooled handlers run on other threads and post their answers back. A
 * request passes from header to body to routing to a written response, after which the connection
 * reads again or drains and closes. Pending callbacks keep a session alive; the server holds weak
 * references and a mutex-guarded count that stopping waits on. Routes are read without a lock, so
 * they must be registered before the start, and the pool is joined after the stop.
 */
#include "services/HttpServer.hpp"

#include "services/Hex.hpp"

// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace services {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Undoes form encoding: "a%2Fb+c" gives "a/b c", as 2 * 16 + 15 is 47, the code of '/'. A '%'
// without two hex digits after it, as in "50%" or "%zz", stays as it is rather than failing.
std::string decoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A unit is used just when it divides evenly, so that a stated limit is exact: 2097152 gives "2
// MB", 1572864 gives "1536 KB" and 1500 gives "1500 bytes".
std::string bytesText(size_t n) {
    if (n >= 1024 * 1024 && n % (1024 * 1024) == 0) return std::to_string(n / (1024 * 1024)) + " MB";
    if (n >= 1024 && n % 1024 == 0) return std::to_string(n / 1024) + " KB";
    return std::to_string(n) + " bytes";
}

// After a refusal the client may still be sending: what arrives is read and dropped for a
// little while, so that the refusal reaches a client that reads only once it has sent all.
constexpr std::chrono::milliseconds kLinger{1000};
// A second bound beside the time, for a client that sends fast.
constexpr size_t kLingerBytes = 2 * 1024 * 1024;
// Connections refused for being one too many are answered and closed; past this many being
// answered at once, further ones are closed at once.
constexpr size_t kMaxRefusing = 64;

}  // namespace

// The first match wins. The query is split before anything is decoded, so an encoded '&' or '='
// inside a value does not cut it. For "a&b=1", "a" gives an empty string, "b" gives "1" and "c"
// gives nullopt.
std::optional<std::string> HttpRequest::param(std::string_view name) const {
    std::string_view rest = query;
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const size_t eq = pair.find('=');
        if (decoded(pair.substr(0, eq)) != name) continue;
        return eq == std::string_view::npos ? std::string() : decoded(pair.substr(eq + 1));
    }
    return std::nullopt;
}

class Session;

// State shared by the caller's threads, the I/O thread and the pool. Sessions and queued callbacks
// refer to it directly, so it must outlive them.
struct HttpServer::Impl {
    struct Route {
        Run run;
        Handler handler;
    };

    const Limits limits;
    const Refusal refusal;
    // Pooled tasks keep pointers to entries here; a std::map does not move its entries when others
    // are added.
    std::map<std::string, std::map<std::string, Route>> routes;  // path, then method
    // Atomic because pool threads read it as well as the I/O thread.
    std::atomic<bool> stopping{false};
    bool started = false;
    bool stopped = false;

    // Connections being served and not yet closed; stop waits on it.
    std::mutex openMutex;
    std::condition_variable openChanged;
    // Raised in accept and lowered when a served session closes; refused connections are not in
    // it.
    size_t open = 0;

    // Declared after what the sessions use, so that sessions the I/O context still holds when
    // it goes find all of it there.
    net::io_context io{1};
    // Keeps the I/O thread running through stop, when the listener and the connections are gone.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    tcp::acceptor acceptor{io};
    net::steady_timer acceptRetry{io};
    // Empty until start.
    std::optional<net::thread_pool> pool;
    std::thread ioThread;
    // I/O thread only.
    std::vector<std::weak_ptr<Session>> sessions;
    // Refused connections still being answered; bounded by kMaxRefusing.
    size_t refusing = 0;

    Impl(Limits l, Refusal r) : limits(l), refusal(std::move(r)) {}

    HttpResponse refuse(int status, const std::string& code, const std::string& description) const {
        return refusal(status, code.c_str(), description.c_str());
    }
    // Gives a served connection's slot back. It notifies on each release, and the waiter in stop
    // checks whether the count is zero.
    void released() {
        std::lock_guard<std::mutex> lock(openMutex);
        --open;
        openChanged.notify_all();
    }
    void accept();
    std::shared_ptr<Session> remember(std::shared_ptr<Session> session);
    void eachSession(void (Session::*what)());
};

// One connection. Everything it does runs on the I/O thread except the pooled handler, which
// gets a copy of the request and posts its answer back.
class Session : public std::enable_shared_from_this<Session> {
public:
    // Decides which of the two counters close lowers, so it must match the one accept raised.
    enum class Kind { Served, Refused };

    Session(HttpServer::Impl& server, tcp::socket socket, Kind kind)
        : m_server(server), m_socket(std::move(socket)), m_timer(m_server.io), m_kind(kind) {}
    // A session dropped without an explicit close, such as one whose pooled task was skipped at
    // stop, still gives its slot back.
    ~Session() { close(); }

    void begin() {
        m_buffer.reserve(16 * 1024);  // reads of that size rather than the buffer's small default
        readRequest();
    }

    void refuseBusy() {
        // No request has been read here, so the answer uses the defaults: version 11 and a body.
        // What the client sends is dropped afterwards while lingering.
        respond(m_server.refuse(503, "Busy", "The service has too many connections at once; try again shortly."), false);
    }

    // At stop: what waits for a request, or is being received or lingered over, goes now.
    void closeIfWaiting() {
        // Sessions in Handling or Writing are left to finish within the grace time of stop.
        if (m_state == State::Reading || m_state == State::Closing) close();
    }

    void close() {
        // Makes a repeated call harmless: the destructor calls this again after an earlier close,
        // and the counter must not drop twice.
        if (m_state == State::Closed) return;
        // Set before the socket goes, so that the read, write and drain callbacks that then end
        // with an error see it and do nothing more.
        m_state = State::Closed;
        error_code ignored;
        m_timer.cancel();
        m_socket.close(ignored);
        if (m_kind == Kind::Served) m_server.released();
        else --m_server.refusing;
    }

private:
    // The usual round is Reading, Handling if the route is pooled, Writing, then Reading again or
    // Closing. Callbacks compare the state to learn whether the connection was closed while they
    // were pending.
    enum class State { Reading, Handling, Writing, Closing, Closed };

    HttpServer::Impl& m_server;
    tcp::socket m_socket;
    net::steady_timer m_timer;
    Kind m_kind;
    State m_state = State::Reading;
    // Outlives each parser: bytes read past the end of one request are the start of the next.
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    bool m_timedOut = false;
    unsigned m_armed = 0;
    // Major times ten plus minor, so 11 is HTTP/1.1; replaced by the version of each request that
    // arrives whole.
    unsigned m_version = 11;
    bool m_keepAlive = false;
    bool m_head = false;
    size_t m_drained = 0;
    std::array<char, 16 * 1024> m_scratch{};

    // A deadline that has passed just as what it bounded completed must not hit what comes
    // next: each one carries its number.
    void arm(std::chrono::milliseconds after) {
        m_timer.expires_after(after);
        // Holds a weak reference, so that a pending deadline does not keep a finished session
        // alive.
        m_timer.async_wait([weak = weak_from_this(), armed = ++m_armed](error_code ec) {
            if (ec) return;
            if (auto self = weak.lock(); self && self->m_armed == armed) self->onDeadline();
        });
    }

    void onDeadline() {
        // Handling has no branch because onRequest cancels the deadline: a pooled handler may take
        // as long as it needs.
        if (m_state == State::Reading) {
            m_timedOut = true;
            error_code ignored;
            m_socket.cancel(ignored);  // the read ends with an error and is answered there
        } else if (m_state == State::Writing || m_state == State::Closing) {
            close();
        }
    }

    void readRequest() {
        m_state = State::Reading;
        m_timedOut = false;
        // A parser takes one message, so each request gets a new one. Limits must be set before
        // reading starts.
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(std::min<size_t>(m_server.limits.maxHeaderBytes, UINT32_MAX)));
        m_parser->body_limit(m_server.limits.maxBodyBytes);
        arm(m_server.limits.requestDeadline);  // one deadline for the header and the body together
        http::async_read_header(m_socket, m_buffer, *m_parser,
                                [self = shared_from_this()](error_code ec, size_t) { self->onHeader(ec); });
    }

    void onHeader(error_code ec) {
        if (ec) return onReadError(ec);
        const auto& req = m_parser->get();
        // Such a client holds its body back until told to go on. When the message is already
        // complete there is no body to ask for.
        if (!m_parser->is_done() && beast::iequals(req[http::field::expect], "100-continue")) {
            static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            // The buffer only points at the bytes; they are a string literal, so they stay valid
            // until the write completes.
            net::async_write(m_socket, net::buffer(kContinue.data(), kContinue.size()),
                             [self = shared_from_this()](error_code wec, size_t) {
                                 if (wec) return self->onReadError(wec);
                                 self->readBody();
                             });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(m_socket, m_buffer, *m_parser, [self = shared_from_this()](error_code ec, size_t) { self->onRequest(ec); });
    }

    void onReadError(error_code ec) {
        // The connection was closed while the read was pending, so there is nothing left to
        // answer.
        if (m_state != State::Reading) return;
        if (m_server.stopping) return close();
        // Tested before the error code: the deadline cancels the read, and that code alone would
        // look like a broken connection below.
        if (m_timedOut) {
            // An idle connection between requests just goes; a request cut short by the
            // deadline is told so.
            if (!m_parser->got_some() && m_buffer.size() == 0) return close();
            return refuse(408, "Too slow", "The request did not arrive in time.");
        }
        if (ec == http::error::end_of_stream || ec == http::error::partial_message) return close();  // the client went away
        if (ec == http::error::header_limit)
            return refuse(431, "Header too large", "The request header is over " + bytesText(m_server.limits.maxHeaderBytes) + ".");
        if (ec == http::error::body_limit)
            return refuse(413, "Too large", "The request body is over " + bytesText(m_server.limits.maxBodyBytes) + ".");
        // Compares categories, so any other HTTP parsing error lands here. The two limits belong
        // to the same category and must be tested first.
        if (ec.category() == http::make_error_code(http::error::bad_method).category())
            return refuse(400, "Bad request", "The request is not well-formed HTTP.");
        close();  // the connection broke
    }

    // Never keeps the connection: after a request that was not read to its end, the place where
    // the next one starts is unknown.
    void refuse(int status, const std::string& code, const std::string& description) {
        respond(m_server.refuse(status, code, description), false);
    }

    void onRequest(error_code ec) {
        if (ec) return onReadError(ec);
        // The deadline's callback may already be queued, where cancel no longer reaches it; the
        // new number makes it do nothing.
        ++m_armed;
        m_timer.cancel();
        auto& req = m_parser->get();
        m_version = req.version();
        m_keepAlive = req.keep_alive();
        m_head = req.method() == http::verb::head;
        HttpRequest request;
        request.method = std::string(req.method_string());
        const std::string_view target(req.target().data(), req.target().size());
        const size_t q = target.find('?');
        // Splits at the first '?': "/a?b=1?c" gives path "/a" and query "b=1?c". The path is not
        // decoded, so routes match it as sent.
        request.path = std::string(target.substr(0, q));
        if (q != std::string_view::npos) request.query = std::string(target.substr(q + 1));
        request.body = std::move(req.body());
        // The target is a view into the parser's message, so everything needed is copied or moved
        // out before this.
        m_parser.reset();

        const auto path = m_server.routes.find(request.path);
        if (path == m_server.routes.end())
            return respond(m_server.refuse(404, "Not found", "The service has no such path."), true);
        auto route = path->second.find(request.method);
        // A HEAD without a route of its own runs the GET handler; respond then sends just the
        // header.
        if (route == path->second.end() && m_head) route = path->second.find("GET");
        if (route == path->second.end()) {
            HttpResponse r = m_server.refuse(405, "Method not allowed", "This path does not take that method.");
            return respond(std::move(r), true, &path->second);
        }
        const HttpServer::Impl::Route* chosen = &route->second;
        // An inline handler holds up all other connections while it runs, so it must be quick.
        if (chosen->run == HttpServer::Run::Inline) return respond(answer(*chosen, request), true);
        m_state = State::Handling;
        net::post(*m_server.pool, [self = shared_from_this(), chosen, request = std::move(request)]() {
            // A request still queued when the stop began is dropped without an answer.
            if (self->m_server.stopping) return;
            HttpResponse r = self->answer(*chosen, request);
            // The socket and the session's state belong to the I/O thread, so the answer goes back
            // there.
            net::post(self->m_server.io, [self, r = std::move(r)]() mutable { self->respond(std::move(r), true); });
        });
    }

    HttpResponse answer(const HttpServer::Impl::Route& route, const HttpRequest& request) const {
        try {
            return route.handler(request);
        } catch (const std::exception&) {
            // The exception's own text is not passed on to the client.
            return m_server.refuse(500, "internal", "The service could not answer this request.");
        }
    }

    void respond(HttpResponse r, bool mayKeepAlive, const std::map<std::string, HttpServer::Impl::Route>* allow = nullptr) {
        // A stop can close the connection while a pooled handler is still working on its answer.
        if (m_state == State::Closed) return;
        auto msg = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(r.status), m_version);
        msg->set(http::field::content_type, r.contentType);
        if (allow) {
            std::string methods;
            // A path with GET and POST gives "GET, HEAD, POST", in the map's order.
            for (const auto& [method, route] : *allow) methods += (methods.empty() ? "" : ", ") + method + (method == "GET" ? ", HEAD" : "");
            msg->set(http::field::allow, methods);
        }
        msg->body() = std::move(r.body);
        const bool keep = mayKeepAlive && m_keepAlive && !m_server.stopping;
        msg->keep_alive(keep);
        // Derives Content-Length from the body, so it comes after the body is set; a HEAD answer
        // thus states the length a GET would have.
        msg->prepare_payload();
        m_state = State::Writing;
        arm(m_server.limits.writeDeadline);
        // The write refers to the message without copying it; this callback's share keeps it alive
        // until the write ends.
        auto done = [self = shared_from_this(), msg, keep](error_code ec, size_t) { self->onWritten(ec, keep); };
        if (m_head) {
            // Shared for the same reason: it must last until the header is written.
            auto sr = std::make_shared<http::response_serializer<http::string_body>>(*msg);
            http::async_write_header(m_socket, *sr, [sr, done](error_code ec, size_t n) { done(ec, n); });
        } else {
            http::async_write(m_socket, *msg, std::move(done));
        }
    }

    void onWritten(error_code ec, bool keep) {
        if (m_state != State::Writing) return;
        if (ec) return close();
        // Asked again because a stop may have begun during the write.
        if (keep && !m_server.stopping) return readRequest();
        closeGracefully();
    }

    // Ends the sending side, then drops what the client still sends for a little while.
    void closeGracefully() {
        m_state = State::Closing;
        error_code ignored;
        // Closing at once with input unread can make TCP reset the connection, and the client
        // could then lose the answer.
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        m_drained = 0;
        arm(kLinger);
        drain();
    }

    void drain() {
        m_socket.async_read_some(net::buffer(m_scratch), [self = shared_from_this()](error_code ec, size_t n) {
            if (self->m_state != State::Closing) return;
            self->m_drained += n;
            // The client closing its side arrives here as an error too, and ends the wait early.
            if (ec || self->m_drained > kLingerBytes) return self->close();
            self->drain();
        });
    }
};

void HttpServer::Impl::accept() {
    acceptor.async_accept(io, [this](error_code ec, tcp::socket socket) {
        // Returning without another accept is what ends the loop at stop.
        if (!acceptor.is_open() || stopping) return;
        if (ec) {
            // Out of descriptors or the like: try again shortly rather than spin.
            acceptRetry.expires_after(std::chrono::milliseconds(50));
            acceptRetry.async_wait([this](error_code wec) {
                if (!wec) accept();
            });
            return;
        }
        error_code ignored;
        // Sends small answers at once rather than holding them back to be merged.
        socket.set_option(tcp::no_delay(true), ignored);
        bool full;
        {
            // The slot is taken before the session exists, and the session's close gives it back.
            // The lock is for stop, which reads the count from another thread.
            std::lock_guard<std::mutex> lock(openMutex);
            full = open >= limits.maxConnections;
            if (!full) ++open;
        }
        if (full) {
            // Past the bound no session is made, and the socket closes as it goes out of scope.
            if (refusing < kMaxRefusing) {
                ++refusing;
                remember(std::make_shared<Session>(*this, std::move(socket), Session::Kind::Refused))->refuseBusy();
            }
        } else {
            remember(std::make_shared<Session>(*this, std::move(socket), Session::Kind::Served))->begin();
        }
        accept();
    });
}

std::shared_ptr<Session> HttpServer::Impl::remember(std::shared_ptr<Session> session) {
    // Clears dead entries only now and then. With 100 connections allowed it happens at 2 * (100 +
    // 64) = 328 entries, while the counters admit at most 164 open sessions, so about half can go
    // each time.
    if (sessions.size() >= 2 * (limits.maxConnections + kMaxRefusing))
        sessions.erase(std::remove_if(sessions.begin(), sessions.end(), [](const auto& w) { return w.expired(); }), sessions.end());
    sessions.push_back(session);
    return session;
}

void HttpServer::Impl::eachSession(void (Session::*what)()) {
    for (const auto& weak : sessions)
        if (auto s = weak.lock()) ((*s).*what)();
}

HttpServer::HttpServer(Limits limits, Refusal refusal)
    : m_limits(limits), m_impl(std::make_unique<Impl>(limits, std::move(refusal))) {}

// Does no harm after an explicit stop. The join matters: running handlers use the routes and the
// session, which must not go before them.
HttpServer::~HttpServer() {
    stop(std::chrono::milliseconds(0));
    join();
}

void HttpServer::route(const std::string& method, const std::string& path, Run run, Handler handler) {
    // Registering the same method and path again replaces the earlier handler.
    m_impl->routes[path][method] = Impl::Route{run, std::move(handler)};
}

// Port 0 lets the system choose; the returned number is the one actually bound. A failure closes
// the listener and throws with nothing started, so the call can be made again.
int HttpServer::start(int port) {
    Impl& s = *m_impl;
    if (s.started) return s.acceptor.local_endpoint().port();
    error_code ec;
    const tcp::endpoint where(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port));
    s.acceptor.open(where.protocol(), ec);
    if (!ec) s.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(where, ec);
    if (!ec) s.acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        error_code ignored;
        s.acceptor.close(ignored);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
    }
    s.started = true;
    s.pool.emplace(std::max(1u, m_limits.handlerThreads));
    s.work.emplace(s.io.get_executor());
    // The first accept is queued before the thread exists, so the state meant for the I/O thread
    // is not touched by two threads.
    s.accept();
    s.ioThread = std::thread([&s] { s.io.run(); });
    return s.acceptor.local_endpoint().port();
}

// Must not be called from an inline handler: it waits for the I/O thread, which would then be
// waiting for itself. Only the first call after a start does anything.
void HttpServer::stop(std::chrono::milliseconds grace) {
    Impl& s = *m_impl;
    if (!s.started || s.stopped) return;
    s.stopped = true;
    s.stopping = true;
    // Posted, as the listener and the sessions may be touched only on the I/O thread.
    net::post(s.io, [&s] {
        error_code ignored;
        s.acceptor.close(ignored);
        s.acceptRetry.cancel();
        s.eachSession(&Session::closeIfWaiting);
    });
    {
        std::unique_lock<std::mutex> lock(s.openMutex);
        // Returns early once all served connections are closed; with no grace it goes straight on.
        s.openChanged.wait_for(lock, grace, [&s] { return s.open == 0; });
    }
    std::promise<void> closed;
    // Closes whatever outlasted the grace time. Waiting for the promise keeps this local alive
    // until the callback has used it.
    net::post(s.io, [&s, &closed] {
        s.eachSession(&Session::close);
        closed.set_value();
    });
    closed.get_future().wait();
    s.work.reset();
    // Answers that pooled handlers post from here on are not run; they stay queued until the I/O
    // context is destroyed.
    s.io.stop();
    if (s.ioThread.joinable()) s.ioThread.join();
}

void HttpServer::join() {
    // After stop, queued tasks return at once, so this waits just for handlers already running.
    // There is no pool if the server never started.
    if (m_impl->pool) m_impl->pool->join();
}

}  // namespace services
