#pragma once
// One HTTP exchange, the answer taken whole (the Graph API client library's stand-in, the web
// view, avatar pictures): the request goes through the platform's transports, and
// the answer comes back whole, status, headers and body, whatever the status, or as a failure
// (I/O, time-out). Done is called once, later, on the loop; never after cancel().
#include <functional>
#include <memory>
#include <string>

#include "platform/net/Transport.hpp"

namespace platform {

class HttpFetch : public TransportHandler, public std::enable_shared_from_this<HttpFetch> {
public:
    struct Reply {
        bool ok = false;  // an answer came (any status)
        TransportFailure failure = TransportFailure::IO;
        int status = 0;
        HeaderList headers;
        std::string body;
        // The header's value, "" when absent (names compared without case).
        std::string header(std::string_view name) const;
    };
    using Done = std::function<void(const Reply&)>;

    static std::shared_ptr<HttpFetch> start(TransportRequest request, Done done);
    void cancel();

    explicit HttpFetch(Done done) : m_done(std::move(done)) {}

private:
    Done m_done;
    Reply m_reply;
    std::weak_ptr<TransportJob> m_job;

    void transportOpen() override {}
    void transportResponse(const TransportResponse& response) override;
    void transportProgress(uint64_t, uint64_t) override {}
    void transportComplete(std::string body) override;
    void transportFail(TransportFailure failure, const std::string& reason) override;
    void finish();
};

}  // namespace platform
