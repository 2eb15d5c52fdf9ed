#pragma once
// Loads a URLRequest and hands over the reply as text, bytes or URL variables. Events, always
// after load() has returned: "open"; for HTTP "httpResponseStatus" once the response starts;
// "progress" as data arrives; for HTTP "httpStatus"; then "complete", or "ioError" (an
// HTTP status >= 400 included) or "securityError". "activate" and "deactivate" reach
// its listeners from the runtime's broadcast. A load in flight keeps a shared-owned loader
// alive until it ends; close() ends it without further events.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/net/Transport.hpp"
#include "platform/net/URLLoaderDataFormat.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLVariables.hpp"

namespace platform {

class TransportJob;

class URLLoader : public EventDispatcher, private TransportHandler {
public:
    using Bytes = std::vector<uint8_t>;
    using Data = std::variant<std::monostate, String, Bytes, URLVariables>;

    URLLoader() = default;
    ~URLLoader() override;
    static std::shared_ptr<URLLoader> create() { return std::make_shared<URLLoader>(); }
    // Made and loading at once.
    static std::shared_ptr<URLLoader> create(const URLRequest& request);

    // Starts the load, closing one in flight first. Throws (TypeError, ArgumentError) for a
    // request that cannot be sent; every other failure arrives as an event.
    void load(const URLRequest& request);
    // Cancels the load in flight, if any: no event follows.
    void close();

    // TEXT (UTF-8, or UTF-16 with a byte-order mark), BINARY or VARIABLES; read at completion.
    String dataFormat = URLLoaderDataFormat::TEXT;

    // The reply of the last completed load (empty before the first one).
    const Data& data() const { return m_data; }
    // The reply as text: the text, the bytes as UTF-8, or the variables encoded; "" when none.
    String dataAsString() const;
    const String* dataText() const { return std::get_if<String>(&m_data); }
    const Bytes* dataBytes() const { return std::get_if<Bytes>(&m_data); }
    const URLVariables* dataVariables() const { return std::get_if<URLVariables>(&m_data); }

    double bytesLoaded() const { return m_bytesLoaded; }
    double bytesTotal() const { return m_bytesTotal; }
    bool loading() const { return !m_job.expired(); }

private:
    std::weak_ptr<TransportJob> m_job;
    Data m_data;
    double m_bytesLoaded = 0;
    double m_bytesTotal = 0;
    String m_url;  // the request's URL, for error texts
    bool m_http = false;
    TransportResponse m_response;

    void transportOpen() override;
    void transportResponse(const TransportResponse& response) override;
    void transportProgress(uint64_t bytesLoaded, uint64_t bytesTotal) override;
    void transportComplete(std::string body) override;
    void transportFail(TransportFailure failure, const std::string& reason) override;

    // An HTTPStatusEvent of the type with the response received so far (HTTP loads only).
    void dispatchStatus(StringView type);
    void fail(TransportFailure failure, const std::string& reason);
};

}  // namespace platform
