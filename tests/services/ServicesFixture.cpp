/*
 * Lets the service tests reach a service on the loopback address in two ways: a bare socket that
 * sends bytes exactly as given, and httplib helpers for well-formed requests. What the socket
 * receives gathers in a buffer, from which whole replies are cut one at a time. The helpers fall
 * back on the port of the service that SetUp starts, so it has to run first. A missing answer
 * shows as status 0. The script and its pid file let tests see which processes a translation
 * leaves behind.
 */
#include "tests/services/ServicesFixture.hpp"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <strings.h>

std::string writeUnrulyTranslator(const std::filesystem::path& dir) {
    const std::string script = (dir / "translate.sh").string();
    std::ofstream(script) << "#!/bin/sh\n"
                             "pids=\"$(dirname \"$0\")/pids\"\n"
                             "read -r what\n"
                             "case \"$what\" in\n"
                             "  flood) exec head -c 100000000 /dev/zero ;;\n"
                             "  detach) setsid sleep 30 </dev/null >/dev/null 2>&1 & echo $! >> \"$pids\"; echo done ;;\n"
                             "  hold) setsid sleep 30 & echo $! >> \"$pids\"; echo done ;;\n"
                             "  daemon) (setsid sleep 30 </dev/null >/dev/null 2>&1 & echo $! >> \"$pids\"); echo done ;;\n"
                             "  hang) setsid sleep 30 & echo $! >> \"$pids\"; sleep 30 ;;\n"
                             "esac\n";
    // Makes the script executable. Its stream is already closed, as Linux refuses to run a file
    // still open for writing.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

std::vector<pid_t> stillRunning(const std::filesystem::path& dir) {
    std::vector<pid_t> alive;
    std::ifstream in(dir / "pids");
    // Signal 0 delivers nothing and only tests for the process. Failures other than ESRCH, such as
    // a lack of permission, mean that it exists.
    for (pid_t pid; in >> pid;)
        if (::kill(pid, 0) == 0 || errno != ESRCH) alive.push_back(pid);
    std::ofstream(dir / "pids", std::ios::trunc);
    return alive;
}

RawClient::RawClient(int port) {
    // Close-on-exec keeps programs started by the in-process service from inheriting this socket,
    // which would hold the connection open after the client closes it.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

RawClient::~RawClient() {
    if (m_fd >= 0) ::close(m_fd);
}

bool RawClient::send(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; SIGPIPE would end the whole test program.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool RawClient::readMore(std::chrono::steady_clock::time_point until) {
    if (m_closed || m_fd < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    // Less than a millisecond rounds down to 0 and counts as timed out. A negative value must not
    // reach poll, which would wait forever.
    if (left <= 0) return false;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[65536];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    // 0 is an orderly close and a negative result an error such as a reset; both count as closed.
    if (n <= 0) {
        m_closed = true;
        return false;
    }
    m_buffer.append(buf, static_cast<size_t>(n));
    return true;
}

HttpReply RawClient::response(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    size_t end;
    // On a timeout the bytes so far stay buffered, so a later call can finish the same reply.
    while ((end = m_buffer.find("\r\n\r\n")) == std::string::npos)
        if (!readMore(until)) return {};
    const std::string head = m_buffer.substr(0, end);
    size_t length = 0;
    // Starts at the first line break, past the status line. The value begins 17 characters on: 2
    // for the break, 15 for the name. Without this field the body counts as empty.
    for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2))
        if (::strncasecmp(head.c_str() + at + 2, "content-length:", 15) == 0) length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    while (m_buffer.size() < end + 4 + length)
        if (!readMore(until)) return {};
    // The status follows the first space: "HTTP/1.1 408 Request Timeout" gives 408.
    HttpReply reply{std::atoi(head.c_str() + head.find(' ') + 1), m_buffer.substr(end + 4, length)};
    m_buffer.erase(0, end + 4 + length);
    return reply;
}

bool RawClient::closedWithin(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    // Ends on a close or on the deadline; m_closed tells which.
    while (readMore(until)) {
    }
    return m_closed;
}

// A test may change m_limits and call this again: the new service then replaces the first.
void ServicesFixture::SetUp() {
    m_services = std::make_unique<services::LocalServices>(m_settings, m_limits);
    m_services->start(0);
}

nlohmann::json ServicesFixture::envelope(const std::string& action, nlohmann::json params) {
    return {{"product", "mobile"}, {"version", "0.4"}, {"api_user", "LexiquillMobile"}, {"password", "Qv!rmTb;Lx-Pen"},
            {"serial", nullptr},   {"action", action},  {"debug", 0},                    {"params", std::move(params)}};
}

HttpReply ServicesFixture::post(const std::string& body, int port) {
    httplib::Client client("127.0.0.1", port ? port : svc().port());
    // Allows slow checks 30 s before the call gives up with status 0.
    client.set_read_timeout(30, 0);
    auto res = client.Post(services::LocalServices::kTextPath, body, "application/json");
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}

HttpReply ServicesFixture::call(const std::string& action, nlohmann::json params) {
    return post(envelope(action, std::move(params)).dump());
}

// A multimap lets a query repeat a name.
HttpReply ServicesFixture::get(const std::string& path, const std::multimap<std::string, std::string>& query, int port) {
    httplib::Client client("127.0.0.1", port ? port : svc().port());
    client.set_read_timeout(30, 0);
    httplib::Params params(query.begin(), query.end());
    auto res = client.Get(path, params, httplib::Headers{});
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}

HttpReply ServicesFixture::head(const std::string& path) {
    httplib::Client client("127.0.0.1", svc().port());
    auto res = client.Head(path);
    return res ? HttpReply{res->status, res->body} : HttpReply{};
}
