/*
 * Gathers a transfer's status, headers and body into one reply; success and failure both end in
 * finish(), which hands it over.
 */
#include "platform/net/HttpFetch.hpp"

#include <strings.h>

#include "platform/net/TransportJob.hpp"
#include "platform/net/Transports.hpp"

namespace platform {

std::string HttpFetch::Reply::header(std::string_view name) const {
    // The first match wins, and lengths are compared first because the name need not be
    // zero-terminated.
    for (const auto& [k, v] : headers)
        if (k.size() == name.size() && strncasecmp(k.data(), name.data(), name.size()) == 0) return v;
    return {};
}

std::shared_ptr<HttpFetch> HttpFetch::start(TransportRequest request, Done done) {
    auto fetch = std::make_shared<HttpFetch>(std::move(done));
    Transport& transport = Transports::forUrl(request.url);
    // The fetch is also its own keepAlive, so the caller may drop the returned pointer.
    fetch->m_job = transport.start(std::move(request), fetch.get(), fetch);
    return fetch;
}

void HttpFetch::cancel() {
    m_done = nullptr;
    if (auto job = m_job.lock()) job->cancel();
}

void HttpFetch::transportResponse(const TransportResponse& response) {
    m_reply.status = response.status;
    m_reply.headers = response.headers;
}

void HttpFetch::transportComplete(std::string body) {
    m_reply.ok = true;
    m_reply.body = std::move(body);
    finish();
}

void HttpFetch::transportFail(TransportFailure failure, const std::string&) {
    // A status and headers received before the failure stay in the reply.
    m_reply.ok = false;
    m_reply.failure = failure;
    finish();
}

void HttpFetch::finish() {
    // Moved out first, so the callback may call cancel() without destroying itself.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done) done(m_reply);
}

}  // namespace platform
