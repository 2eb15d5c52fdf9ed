#include "tests/support/HttpPeer.hpp"

#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>

namespace testsupport {

std::string HttpPeerRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::string HttpPeerRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        // The lengths are compared first because strncasecmp alone would accept a longer header
        // that merely starts with the name. With repeated headers the first one wins.
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return v;
    }
    return {};
}

HttpPeerReply HttpPeerReply::text(std::string body, int status) {
    HttpPeerReply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

namespace {

// A self-signed certificate for 127.0.0.1 with a fresh P-256 key, valid for an hour.
std::unique_ptr<httplib::Server> makeTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("HttpPeer: cannot make a key");
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // The issuer equals the subject, which makes the certificate self-signed. Signing comes last
    // because the signature covers all the fields set before it.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}

}  // namespace

HttpPeer::HttpPeer(Scheme scheme) : HttpPeer(scheme, 0) {}

HttpPeer::HttpPeer(Scheme scheme, int port)
    : m_server(scheme == Scheme::Https ? makeTlsServer() : std::make_unique<httplib::Server>()),
      m_scheme(scheme) {
    m_server->set_keep_alive_max_count(1);
    // Runs on the library's threads, possibly several at once, so shared state is touched only
    // inside answer(), under the lock.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        HttpPeerRequest r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = req.body;
        for (const auto& [k, v] : req.params) r.params.emplace(k, v);
        for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
        HttpPeerReply reply = answer(r);
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        // With a body of 10 bytes and cutAfter 4, the reply announces 10 bytes, sends 4 and breaks
        // off. A cutAfter of 10 or more cuts nothing, and the body goes out whole through the
        // other branch.
        if (reply.cutAfter >= 0 && static_cast<size_t>(reply.cutAfter) < reply.body.size()) {
            // Shared ownership, because the provider is called after this handler has returned and
            // its locals are gone.
            auto body = std::make_shared<const std::string>(std::move(reply.body));
            const size_t cut = static_cast<size_t>(reply.cutAfter);
            res.set_content_provider(body->size(), reply.contentType,
                                     [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < cut) sink.write(body->data() + offset, cut - offset);
                                         return false;  // the connection ends here
                                     });
        } else {
            res.set_content(reply.body, reply.contentType);
        }
    };
    const std::string all = ".*";
    // The library also hands HEAD requests to the Get handlers; answer() maps them to GET routes.
    m_server->Get(all, handler);
    m_server->Post(all, handler);
    m_server->Put(all, handler);
    m_server->Patch(all, handler);
    m_server->Delete(all, handler);
    m_server->Options(all, handler);
    // The library listens with a backlog of 5. A burst of connections beyond what its accept
    // thread takes at once then has its handshakes dropped and retried a second or more later,
    // so on a busy machine a client's short time-out (the analytics batches' 3 s) runs out
    // before its request is even read. The listening socket gets the system's full backlog.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    m_server->set_socket_options([listening](socket_t sock) {
        // Setting a callback replaces the library's default one, so the default options have to be
        // applied here.
        httplib::default_socket_options(sock);
        *listening = sock;
    });
    if (port > 0) {
        if (!m_server->bind_to_port("127.0.0.1", port))
            throw std::runtime_error("HttpPeer: cannot listen on 127.0.0.1:" + std::to_string(port));
        m_port = port;
    } else {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    }
    // bind_to_any_port reports failure with a negative port rather than an exception.
    if (m_port <= 0) throw std::runtime_error("HttpPeer: cannot listen on 127.0.0.1");
    // Binding has already put the socket into the listening state; a second listen() only changes
    // the length of its queue.
    if (*listening != INVALID_SOCKET) ::listen(*listening, SOMAXCONN);
    // Started only after binding, so m_port is already final and a client that connects early
    // waits in the queue.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() before the accept loop has begun would be lost and leave the thread accepting.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Destroying a std::thread that is still joinable ends the process, so the thread is joined before
// the members go.
HttpPeer::~HttpPeer() { stop(); }

void HttpPeer::stop() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a stalled reply cannot check the flag, miss the notification
        // and then sleep out its full stall. The lock is released before the join below, as a
        // request still being answered may need it to finish.
        m_stopping = true;
    }
    m_changed.notify_all();
    // After the first stop the thread is no longer joinable, which makes further calls harmless.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

void HttpPeer::route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(m_mutex);
    // Setting a route again for the same method and path replaces the earlier handler.
    m_routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void HttpPeer::route(std::string method, std::string path, HttpPeerReply reply) {
    // The lambda keeps its own copy of the reply and returns a fresh copy for each request.
    route(std::move(method), std::move(path), [reply](const HttpPeerRequest&) { return reply; });
}

std::string HttpPeer::url(std::string_view pathAndQuery) const {
    // The path is appended as given, so it has to begin with a slash.
    return (m_scheme == Scheme::Https ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(m_port) +
           std::string(pathAndQuery);
}

std::vector<HttpPeerRequest> HttpPeer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t HttpPeer::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

bool HttpPeer::waitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    // Requests are counted on arrival, so true does not mean that their replies have been sent. A
    // count already reached returns at once.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= count; });
}

HttpPeerReply HttpPeer::answer(const HttpPeerRequest& request) {
    // The handler is copied under the lock but called after its release. It may therefore call
    // route() or requests() itself, which would deadlock on the non-recursive mutex otherwise, and
    // a slow one does not hold up other requests.
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        // Only the lookup treats HEAD as GET; the recorded request keeps its real method.
        std::string method = request.method == "HEAD" ? "GET" : request.method;
        auto it = m_routes.find({method, request.path});
        // A route for the exact method takes precedence over one for any method.
        if (it == m_routes.end()) it = m_routes.find({"", request.path});
        if (it != m_routes.end()) handler = it->second;
    }
    m_changed.notify_all();
    HttpPeerReply reply = handler ? handler(request) : HttpPeerReply::text("not found", 404);
    if (reply.stallMs > 0) {
        std::unique_lock lock(m_mutex);
        // Waiting releases the mutex, so other requests are answered during the stall. Without a
        // stop it lasts the full stallMs, since the wake-ups caused by other requests leave
        // m_stopping false.
        m_changed.wait_for(lock, std::chrono::milliseconds(reply.stallMs), [&] { return m_stopping; });
    }
    return reply;
}

}  // namespace testsupport
