#include "platform/net/URLLoader.hpp"

#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/Transports.hpp"
#include "platform/net/TransportJob.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

std::vector<HTTPStatusEvent::Header> toHeaders(const HeaderList& headers) {
    std::vector<HTTPStatusEvent::Header> out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers) out.emplace_back(fromUtf8(name), fromUtf8(value));
    return out;
}

// UTF-8 (a byte-order mark dropped), or UTF-16 when a byte-order mark says so.
String decodeText(const std::string& body) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(body[i]); };
    if (body.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        return fromUtf8(std::string_view(body).substr(3));
    }
    if (body.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        bool little = byte(0) == 0xFF;
        String out;
        out.reserve(body.size() / 2);
        for (size_t i = 2; i + 1 < body.size(); i += 2) {
            out += static_cast<char16_t>(little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1));
        }
        // Through UTF-8 and back, so lone surrogates become U+FFFD as everywhere else.
        return fromUtf8(toUtf8(out));
    }
    return fromUtf8(body);
}

}  // namespace

std::shared_ptr<URLLoader> URLLoader::create(const URLRequest& request) {
    auto loader = create();
    loader->load(request);
    return loader;
}

URLLoader::~URLLoader() {
    if (auto job = m_job.lock()) job->cancel();
}

void URLLoader::load(const URLRequest& request) {
    TransportRequest wire = request.toTransportRequest();  // throws before anything changes
    close();
    m_url = request.url;
    m_http = CurlTransport::handles(wire.url);  // scripted http(s) replies too: same scheme test
    m_bytesLoaded = 0;
    m_bytesTotal = 0;
    m_response = TransportResponse();
    Transport& transport = Transports::forUrl(wire.url);
    // Held by the transfer until it ends: an owner-less loader still completes.
    std::shared_ptr<void> keepAlive = weak_from_this().lock();
    m_job = transport.start(std::move(wire), this, std::move(keepAlive));
}

void URLLoader::close() {
    auto job = m_job.lock();
    if (!job) return;
    auto guard = weak_from_this().lock();  // cancelling may drop the last reference to this
    m_job.reset();
    job->cancel();
}

String URLLoader::dataAsString() const {
    if (const auto* text = std::get_if<String>(&m_data)) return *text;
    if (const auto* bytes = std::get_if<Bytes>(&m_data)) {
        return fromUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    if (const auto* vars = std::get_if<URLVariables>(&m_data)) return vars->toString();
    return {};
}

void URLLoader::transportOpen() { dispatch<Event>(String(EventType::OPEN)); }

void URLLoader::transportResponse(const TransportResponse& response) {
    m_response = response;
    dispatchStatus(HTTPStatusEvent::HTTP_RESPONSE_STATUS);
}

void URLLoader::transportProgress(uint64_t bytesLoaded, uint64_t bytesTotal) {
    m_bytesLoaded = static_cast<double>(bytesLoaded);
    m_bytesTotal = static_cast<double>(bytesTotal);
    dispatch<ProgressEvent>(String(ProgressEvent::PROGRESS), false, false, m_bytesLoaded, m_bytesTotal);
}

void URLLoader::dispatchStatus(StringView type) {
    if (!m_http) return;
    auto event = std::make_shared<HTTPStatusEvent>(String(type), false, false, m_response.status,
                                                   m_response.redirected);
    event->responseURL = fromUtf8(m_response.url);
    event->responseHeaders = toHeaders(m_response.headers);
    dispatchEvent(event);
}

void URLLoader::transportComplete(std::string body) {
    m_job.reset();  // ended: a listener may start the next load
    m_bytesLoaded = static_cast<double>(body.size());
    if (m_bytesTotal < m_bytesLoaded) m_bytesTotal = m_bytesLoaded;
    dispatchStatus(HTTPStatusEvent::HTTP_STATUS);
    if (m_http && m_response.status >= 400) {
        fail(TransportFailure::IO, "HTTP status " + std::to_string(m_response.status));
        return;
    }
    if (dataFormat == URLLoaderDataFormat::BINARY) {
        m_data = Bytes(body.begin(), body.end());
    } else if (dataFormat == URLLoaderDataFormat::VARIABLES) {
        // A reply that is no query string throws from here (URLVariables::decode); the loop
        // reports it as an uncaught error and no "complete" follows.
        m_data = URLVariables(decodeText(body));
    } else {
        m_data = decodeText(body);
    }
    dispatch<Event>(String(EventType::COMPLETE));
}

void URLLoader::transportFail(TransportFailure failure, const std::string& reason) {
    m_job.reset();
    // The status received, or 0 when none was, comes before the error as it does before "complete".
    dispatchStatus(HTTPStatusEvent::HTTP_STATUS);
    fail(failure, reason);
}

void URLLoader::fail(TransportFailure failure, const std::string& reason) {
    String url = urlWithoutQuery(m_url);
    Runtime::instance().log(u"[URLLoader] load failed (" + fromUtf8(reason) + u"): " + url);
    if (failure == TransportFailure::Security) {
        dispatch<SecurityErrorEvent>(String(SecurityErrorEvent::SECURITY_ERROR), false, false,
                                     u"Loading is not allowed from " + url);
        return;
    }
    dispatch<IOErrorEvent>(String(IOErrorEvent::IO_ERROR), false, false, u"The download failed: " + url);
}

}  // namespace platform
