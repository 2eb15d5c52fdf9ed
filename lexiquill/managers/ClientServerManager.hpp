#pragma once
// The app's one client of the text service. sendRequest posts the request's JSON to the
// endpoint of its action under the loading overlay; on completion the request parses the reply
// and its callback gets the record while the overlay is still up. Every failure of that
// hand-over (no JSON, a required key missing, an error raised in the callback) opens the error
// popup with "Service Temporarily Unavailable" and is then reported to analytics. An I/O failure
// (unreachable, broken, HTTP error status, time-out) only clears the overlay. Requests run in
// parallel and share the one overlay, which the first to end clears.
#include <map>
#include <memory>
#include <optional>

#include "lexiquill/server/requests/GeneralRequest.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"

namespace platform {
class Event;
class URLLoader;
}  // namespace platform

namespace lexiquill {

class ClientServerManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    static ClientServerManager& Instance();
    ~ClientServerManager();

    void sendRequest(const GeneralRequestPtr& request, GeneralRequest::Callback callback = {});
    // Routes the reply's error object, when it carries one, to the error popup (its code, its
    // description, showDesc) and says whether it did.
    bool checkForError(const platform::Value& reply, bool showDesc = false);

    // Loads under way.
    size_t waitingLoads() const { return m_loads.size(); }

    // What the analytics report of a raised value carries: the description ("name message ",
    // each part only when not empty, with its blank) and the stack trace; none for a value that
    // is neither an error nor an error event.
    struct Report {
        platform::String description;
        platform::String stack;
    };
    static std::optional<Report> reportOf(std::exception_ptr raised);

private:
    friend class platform::ProcessState;
    ClientServerManager();

    void onCompleteRequest(platform::URLLoader* loader);
    void onFailedRequest(platform::URLLoader* loader);
    // Reports what the hand-over raised (after the popup has opened).
    void report(std::exception_ptr raised);

    struct Waiting {
        std::shared_ptr<platform::URLLoader> loader;
        GeneralRequestPtr request;
    };
    std::map<platform::URLLoader*, Waiting> m_loads;
};

}  // namespace lexiquill
