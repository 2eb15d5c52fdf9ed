/*
 * Turns a request into the UTF-8 form the transport takes, checking it on the way. The method
 * decides where the encoded data goes: GET and HEAD put it into the URL's query through
 * appendQuery, other methods send it as the body with a content type. A failed check throws before
 * anything is returned.
 */
#include "platform/net/URLRequest.hpp"

#include "platform/core/Error.hpp"
#include "platform/net/URLUtil.hpp"

namespace platform {

namespace {

bool hasLineBreak(StringView s) {
    for (char16_t c : s) {
        if (c == u'\r' || c == u'\n' || c == u'\0') return true;
    }
    return false;
}

}  // namespace

TransportRequest URLRequest::toTransportRequest() const {
    if (url.empty()) throw TypeError(u"A request needs a URL.");
    TransportRequest r;
    r.method = toUtf8(method.empty() ? String(URLRequestMethod::GET) : toUpperCase(method));
    // Upper-casing came first, so "get" passes as "GET"; a space, digit or hyphen is refused.
    for (char c : r.method) {
        if (c < 'A' || c > 'Z') throw ArgumentError(u"Invalid request method: " + method);
    }
    r.timeoutMs = timeoutMs > 0 ? timeoutMs : 0;
    r.maxBodyBytes = maxBodyBytes;
    std::string target = toUtf8(url);
    std::string encoded;
    if (const auto* vars = std::get_if<URLVariables>(&data)) {
        encoded = toUtf8(vars->toString());
    } else if (const auto* text = std::get_if<String>(&data)) {
        encoded = toUtf8(*text);
    }
    if (r.method == "GET" || r.method == "HEAD") {
        r.url = appendQuery(target, encoded);
    } else {
        r.url = std::move(target);
        r.body = std::move(encoded);
        r.contentType = toUtf8(contentType);
        if (hasLineBreak(contentType)) throw ArgumentError(u"Invalid content type");
    }
    for (const URLRequestHeader& h : requestHeaders) {
        // A colon ends the name on the wire, so a name such as "A:B" would be read as a header
        // "A".
        if (h.name.empty() || hasLineBreak(h.name) || hasLineBreak(h.value) || contains(h.name, u":")) {
            throw ArgumentError(u"Invalid request header: " + (hasLineBreak(h.name) ? String(u"?") : h.name));
        }
        r.headers.emplace_back(toUtf8(h.name), toUtf8(h.value));
    }
    return r;
}

}  // namespace platform
