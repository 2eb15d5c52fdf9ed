#pragma once
// What to load: the URL, the method, the body (a text or URL variables) with its content type,
// extra headers, and the time-out of the whole transfer.
#include <variant>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/net/Transport.hpp"
#include "platform/net/URLRequestHeader.hpp"
#include "platform/net/URLRequestMethod.hpp"
#include "platform/net/URLVariables.hpp"

namespace platform {

class URLRequest {
public:
    using Data = std::variant<std::monostate, String, URLVariables>;

    URLRequest() = default;
    explicit URLRequest(String url) : url(std::move(url)) {}

    String url;
    String method = URLRequestMethod::GET;
    String contentType = u"application/x-www-form-urlencoded";
    // GET (and HEAD): URL variables, or a text taken as already encoded, go into the query.
    // Other methods: the body, URL variables form-encoded, a text as UTF-8.
    Data data;
    std::vector<URLRequestHeader> requestHeaders;
    // Whole-transfer time-out in ms; 0 takes the default (60 s). The connection time-out is 15 s.
    double timeoutMs = 0;
    // The most bytes the reply's body may have; past it the load fails with an I/O error.
    // 0 takes the default (32 MB).
    uint64_t maxBodyBytes = 0;

    // What goes on the wire. Throws TypeError for an empty URL and ArgumentError for a
    // header whose name is empty or whose name or value holds a line break.
    TransportRequest toTransportRequest() const;
};

}  // namespace platform
