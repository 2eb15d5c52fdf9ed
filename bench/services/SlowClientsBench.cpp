// How soon the probe and a small check are answered while clients hold connections with half
// a request each (as slow or hostile clients do), against the same with none. Each answer is a
// fresh connection on 127.0.0.1.
#include "services/LocalServices.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Gives back a connected blocking socket that the caller must close, or -1; a socket whose connect
// failed is closed here.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// send may accept only part of the bytes, so the loop resumes at the first unsent one.
// MSG_NOSIGNAL makes a connection closed by the peer return false here instead of raising SIGPIPE,
// which would by default end the benchmark.
bool sendAll(int fd, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Sends a request that asks for the connection to be closed after it; the answer's status.
int exchange(int port, const std::string& request) {
    const int fd = connectTo(port);
    if (fd < 0 || !sendAll(fd, request)) return 0;
    std::string reply;
    char buf[16384];
    // Reads until the peer closes, so the request must carry "Connection: close"; on a connection
    // kept open, recv would block after the answer.
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    // The status starts after the nine characters of "HTTP/1.1 ": "HTTP/1.1 200 OK" gives 200, as
    // atoi stops at the space. A reply too short to hold a status counts as 0, like a failed
    // connection.
    return reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
}

services::LocalServices& shared() {
    static services::LocalServices svc;
    // Static, so the service starts once, on the first call, and every run measures the same
    // instance.
    static const int port = svc.start(0);
    (void)port;
    return svc;
}

void answerWhileHeld(benchmark::State& state, const std::string& request) {
    const int port = shared().port();
    std::vector<int> held;
    for (int64_t i = 0; i < state.range(0); ++i) {
        const int fd = connectTo(port);
        // The text stops inside a header line, before the blank line that ends the headers, so
        // this request stays incomplete.
        if (fd < 0 || !sendAll(fd, "POST /json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\nX-Slow: a")) {
            state.SkipWithError("cannot hold a connection");
            break;
        }
        held.push_back(fd);
    }
    for (auto _ : state)
        if (exchange(port, request) != 200) state.SkipWithError("no answer");
    // Closed only after the timed loop, so that every measured exchange runs beside the held
    // connections.
    for (int fd : held) ::close(fd);
}

void BM_ProbeWhileConnectionsAreHeld(benchmark::State& state) {
    answerWhileHeld(state, "GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}
// Wall time, because the benchmark thread mostly waits on the socket and its CPU time would miss
// that; 0 is the baseline for 200.
BENCHMARK(BM_ProbeWhileConnectionsAreHeld)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmallCheckWhileConnectionsAreHeld(benchmark::State& state) {
    const nlohmann::json envelope = {{"product", "mobile"},     {"version", "0.4"}, {"api_user", "LexiquillMobile"},
                                     {"password", "Qv!rmTb;Lx-Pen"}, {"serial", nullptr}, {"action", "checktext"},
                                     {"debug", 0},              {"params", {{"text", "Teh cat sat on the mat."}}}};
    const std::string body = envelope.dump();
    answerWhileHeld(state, "POST /json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body);
}
BENCHMARK(BM_SmallCheckWhileConnectionsAreHeld)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
