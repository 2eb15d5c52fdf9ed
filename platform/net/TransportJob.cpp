#include "platform/net/TransportJob.hpp"

#include <utility>

namespace platform {

TransportJob::TransportJob(TransportRequest request, TransportHandler* handler,
                           std::shared_ptr<void> keepAlive)
    : m_request(std::move(request)), m_handler(handler), m_keepAlive(std::move(keepAlive)) {}

void TransportJob::end() {
    m_handler = nullptr;
    // Let go last: this may destroy the handler's owner.
    std::shared_ptr<void> drop = std::move(m_keepAlive);
}

void TransportJob::cancel() {
    if (!m_handler) return;
    auto self = weak_from_this().lock();  // onCancel may drop the transport's reference
    end();
    onCancel();
}

// Each report keeps the handler's owner alive for its duration, so a listener that closes the
// loader (or drops the last reference to it) does not pull it away mid-call.
void TransportJob::deliverOpen() {
    if (!m_handler) return;
    auto keep = m_keepAlive;
    m_handler->transportOpen();
}

void TransportJob::deliverResponse(const TransportResponse& response) {
    if (!m_handler) return;
    auto keep = m_keepAlive;
    m_handler->transportResponse(response);
}

void TransportJob::deliverProgress(uint64_t bytesLoaded, uint64_t bytesTotal) {
    if (!m_handler) return;
    auto keep = m_keepAlive;
    m_handler->transportProgress(bytesLoaded, bytesTotal);
}

void TransportJob::deliverComplete(std::string body) {
    if (!m_handler) return;
    TransportHandler* handler = m_handler;
    auto keep = std::move(m_keepAlive);
    m_handler = nullptr;  // ended before the report, so the handler may start a new load
    handler->transportComplete(std::move(body));
}

void TransportJob::deliverFail(TransportFailure failure, const std::string& reason) {
    if (!m_handler) return;
    TransportHandler* handler = m_handler;
    auto keep = std::move(m_keepAlive);
    m_handler = nullptr;
    handler->transportFail(failure, reason);
}

}  // namespace platform
