#pragma once
// A URL loader with an attempt budget: it makes up to the given number of attempts at one
// request, starting the next one as soon as an attempt fails with an I/O or security error
// (a time-out included: each attempt is limited to `timeout` ms), passes on every event of the
// running attempt as its own, and calls the give-up callback when no attempt is left. A success
// is never followed by another attempt. URLs are printed without their query.
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/net/URLLoader.hpp"
#include "platform/net/URLRequest.hpp"

namespace pimora {

class URLTimeoutLoader : public platform::EventDispatcher {
public:
    static const platform::ClassInfo& staticClassInfo();
    using Printout = std::function<void(const platform::String&)>;

    // numRetries is the attempt budget: 3 allows three attempts, -1 unlimited, anything else
    // below 1 none.
    explicit URLTimeoutLoader(std::optional<platform::URLRequest> req = std::nullopt, int timeout = 1000,
                              int numRetries = -1);
    static std::shared_ptr<URLTimeoutLoader> create(std::optional<platform::URLRequest> req = std::nullopt,
                                                    int timeout = 1000, int numRetries = -1);
    ~URLTimeoutLoader() override;

    // Replaces the request when one is given and the give-up callback always (null too).
    // ArgumentError "Cant load with an empty URLRequest" without a request and "Timeout must
    // be greater than 0" for a timeout of 0 or less; otherwise starts an attempt, dropping one
    // under way. A new load starts from the budget that is left.
    void load(std::optional<platform::URLRequest> req = std::nullopt, std::function<void()> onTimeout = nullptr);
    // Stops following the running attempt: no later event of it is passed on and no give-up
    // callback follows. The request itself runs to its end unheard.
    void interrupt();

    int retriesLeft() const { return m_budget; }
    // The loader of the running or last completed attempt; null before the first attempt,
    // after interrupt and after giving up.
    const std::shared_ptr<platform::URLLoader>& loader() const { return m_loader; }
    int timeout() const { return m_timeout; }
    void setTimeout(int ms) { m_timeout = ms; }
    const std::optional<platform::URLRequest>& request() const { return m_request; }

    // Progress lines, each sent as "[URLTimeoutLoader] >>" + line; its errors are dropped.
    const Printout& printout() const { return m_printout; }
    void setPrintout(Printout printout) { m_printout = std::move(printout); }

private:
    std::optional<platform::URLRequest> m_request;
    int m_timeout;
    int m_budget;
    std::shared_ptr<platform::URLLoader> m_loader;
    std::function<void()> m_onTimeout;
    Printout m_printout;
    // While an attempt runs the loader keeps itself alive, as a platform loader in flight does.
    std::shared_ptr<URLTimeoutLoader> m_self;
    // The attempt whose event is being passed on right now.
    const platform::URLLoader* m_forwarding = nullptr;

    void startAttempt();
    void dropLoader();
    void holdSelf();
    void releaseSelf();
    void print(const platform::String& line);
    platform::String shownUrl() const;
    void onLoaderEvent(platform::Event& e);
    void onAttemptFailed(platform::Event& e);
    void attemptFailed();
    static bool isFailure(platform::StringView type);
};

}  // namespace pimora
