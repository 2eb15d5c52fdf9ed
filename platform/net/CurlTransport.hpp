#pragma once
// HTTP and HTTPS through libcurl's multi interface, pumped by the runtime on its one thread
// (no thread of its own). TLS is verified, redirects are followed (http and https only), and
// every transfer has a connection time-out and a whole-transfer time-out, in real time.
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

    static bool handles(std::string_view url);

    std::shared_ptr<TransportJob> start(TransportRequest request, TransportHandler* handler,
                                        std::shared_ptr<void> keepAlive) override;

    void pump(double waitMs) override;
    bool busy() const override { return !m_jobs.empty(); }

    size_t transfersInFlight() const { return m_jobs.size(); }

private:
    friend class CurlJob;
    friend class ProcessState;
    CurlTransport();

public:
    ~CurlTransport() override;

private:

    void* m_multi;  // CURLM*
    std::map<void*, std::shared_ptr<CurlJob>> m_jobs;  // by easy handle
    std::vector<std::weak_ptr<CurlJob>> m_unopened;
    RuntimeWatch m_watch;

    void attachToRuntime();
    void abandonAll();
    void remove(CurlJob& job);
    bool deliver();
};

}  // namespace platform
