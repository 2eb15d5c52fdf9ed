#pragma once
// One transfer in flight. Transports report through its deliver functions, which do nothing
// once the job has ended or was cancelled, and which end the job on complete or fail.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Transport.hpp"

namespace platform {

class TransportJob : public std::enable_shared_from_this<TransportJob> {
public:
    TransportJob(TransportRequest request, TransportHandler* handler, std::shared_ptr<void> keepAlive);
    virtual ~TransportJob() = default;
    TransportJob(const TransportJob&) = delete;
    TransportJob& operator=(const TransportJob&) = delete;

    const TransportRequest& request() const { return m_request; }
    bool active() const { return m_handler != nullptr; }

    // No further reports; the keep-alive reference is let go. Safe to call more than once.
    void cancel();

    void deliverOpen();
    void deliverResponse(const TransportResponse& response);
    void deliverProgress(uint64_t bytesLoaded, uint64_t bytesTotal);
    void deliverComplete(std::string body);
    void deliverFail(TransportFailure failure, const std::string& reason);

protected:
    // Transport-specific clean-up when the job is cancelled (remove a curl handle, a timer).
    virtual void onCancel() {}

private:
    TransportRequest m_request;
    TransportHandler* m_handler;
    std::shared_ptr<void> m_keepAlive;
    void end();
};

}  // namespace platform
