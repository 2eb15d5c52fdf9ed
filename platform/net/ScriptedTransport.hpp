#pragma once
// The in-memory transport of tests: a registry from URL (or URL prefix) to a scripted reply,
// delivered after a delay in the runtime's (virtual) milliseconds. Once anything is scripted
// (or activate() is called) it serves every URL that matches an entry, and every http(s) URL
// that matches none fails here with an I/O error, so a test never reaches the network by
// mistake; unmatched local locations still go to the file system. Every request is recorded.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Transport.hpp"

namespace platform {

struct ScriptedReply {
    int status = 200;
    std::string body;
    HeaderList headers;
    double delayMs = 0;  // until the reply; longer than the request's time-out means a time-out
    std::optional<TransportFailure> failure;  // fail instead of replying (after delayMs)
    std::string responseUrl;  // "" = the request's URL; another one reads as a redirect

    static ScriptedReply text(std::string body, int status = 200, double delayMs = 0);
    static ScriptedReply fail(TransportFailure failure = TransportFailure::IO, double delayMs = 0);
};

using ScriptedResponder = std::function<ScriptedReply(const TransportRequest&)>;

class ScriptedTransport : public Transport {
public:
    static ScriptedTransport& instance();

    // Exact URL (compared with its query, then without it).
    void script(std::string url, ScriptedReply reply);
    void script(std::string url, ScriptedResponder responder);
    // Any URL that starts with the prefix; the longest matching prefix wins.
    void scriptPrefix(std::string prefix, ScriptedReply reply);
    void scriptPrefix(std::string prefix, ScriptedResponder responder);
    void remove(const std::string& urlOrPrefix);
    void activate() { m_active = true; }
    bool active() const { return m_active; }

    // This transport takes the URL (see the class comment).
    bool handles(std::string_view url) const;

    const std::vector<TransportRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    std::shared_ptr<TransportJob> start(TransportRequest request, TransportHandler* handler,
                                        std::shared_ptr<void> keepAlive) override;

private:
    struct Entry {
        bool prefix = false;
        ScriptedResponder responder;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<TransportRequest> m_requests;
    bool m_active = false;

    const Entry* match(std::string_view url) const;
};

}  // namespace platform
