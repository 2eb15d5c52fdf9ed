#pragma once
// HTTP and HTTPS through libcurl's multi interface, pumped by the runtime on its one thread
// (no thread of its own). TLS is verified, redirects are followed (http and https only), and
// every transfer has a connection time-out and a whole-transfer time-out, in real time.
// At most kMaxActive transfers run at once (each holds a connection, a file descriptor);
// later ones wait their turn in order, and their time-outs count from when they start.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/RuntimeWatch.hpp"
#include "platform/net/Transport.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

class CurlJob;

class CurlTransport : public Transport, public IoPump {
public:
    // The process's transport; it leaves the runtime's pumps when the process state ends.
    static CurlTransport& instance();
    ~CurlTransport() override;

    static bool handles(std::string_view url);

    std::shared_ptr<TransportJob> start(TransportRequest request, TransportHandler* handler,
                                        std::shared_ptr<void> keepAlive) override;

    void pump(double waitMs) override;
    bool busy() const override { return !m_jobs.empty(); }

    static constexpr size_t kMaxActive = 32;

    size_t transfersInFlight() const { return m_jobs.size(); }
    // Of those, the ones waiting for their turn.
    size_t transfersWaiting() const { return m_waiting.size(); }

private:
    friend class CurlJob;
    friend class ProcessState;
    CurlTransport();

    void* m_multi;  // CURLM*
    std::map<void*, std::shared_ptr<CurlJob>> m_jobs;  // by easy handle
    std::vector<std::weak_ptr<CurlJob>> m_unopened;
    std::deque<std::shared_ptr<CurlJob>> m_waiting;  // set up, not yet handed to curl
    size_t m_active = 0;
    RuntimeWatch m_watch;

    void attachToRuntime();
    void abandonAll();
    void remove(CurlJob& job);
    bool deliver();
    // Hands waiting transfers to curl while fewer than kMaxActive run.
    void startWaiting();
    // Reports on the next turn that the transfer could not be set up.
    void failLater(const std::shared_ptr<CurlJob>& job);
};

}  // namespace platform
