#include "pimora/network/URLTimeoutLoader.hpp"

#include <algorithm>
#include <climits>

#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/ProgressEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/net/URLUtil.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(URLTimeoutLoader, u"network::URLTimeoutLoader", nullptr)

using platform::Event;
using platform::String;
using platform::URLRequest;

namespace {

const platform::StringView kForwarded[] = {
    platform::EventType::OPEN,
    platform::ProgressEvent::PROGRESS,
    platform::HTTPStatusEvent::HTTP_STATUS,
    platform::HTTPStatusEvent::HTTP_RESPONSE_STATUS,
    platform::EventType::COMPLETE,
    platform::IOErrorEvent::IO_ERROR,
    platform::SecurityErrorEvent::SECURITY_ERROR,
    platform::EventType::ACTIVATE,
    platform::EventType::DEACTIVATE,
};
const platform::StringView kFailures[] = {
    platform::IOErrorEvent::IO_ERROR,
    platform::SecurityErrorEvent::SECURITY_ERROR,
};
// The failure listener runs after every listener of the caller, who hears each error first.
constexpr int kFailurePriority = INT_MIN;

}  // namespace

URLTimeoutLoader::URLTimeoutLoader(std::optional<URLRequest> req, int timeout, int numRetries)
    : m_request(std::move(req)), m_timeout(timeout), m_budget(numRetries) {}

std::shared_ptr<URLTimeoutLoader> URLTimeoutLoader::create(std::optional<URLRequest> req, int timeout,
                                                           int numRetries) {
    return std::make_shared<URLTimeoutLoader>(std::move(req), timeout, numRetries);
}

namespace {

// The loaders alive in this process state; when it ends, each running one is interrupted, so
// none outlives it holding itself.
struct Loaders {
    std::vector<URLTimeoutLoader*> all;
    void endOfSlot() {
        const auto loaders = all;
        for (URLTimeoutLoader* loader : loaders)
            if (std::find(all.begin(), all.end(), loader) != all.end()) loader->interrupt();
    }
};

}  // namespace

URLTimeoutLoader::~URLTimeoutLoader() {
    if (auto* loaders = platform::ProcessState::find<Loaders>()) std::erase(loaders->all, this);
    dropLoader();
}

void URLTimeoutLoader::load(std::optional<URLRequest> req, std::function<void()> onTimeout) {
    if (req) m_request = std::move(req);
    m_onTimeout = std::move(onTimeout);
    if (!m_request) throw platform::ArgumentError(u"Cant load with an empty URLRequest");
    if (m_timeout <= 0) throw platform::ArgumentError(u"Timeout must be greater than 0");
    startAttempt();
}

void URLTimeoutLoader::startAttempt() {
    if (m_budget != -1 && m_budget <= 0) {
        dropLoader();
        releaseSelf();
        if (m_onTimeout) {
            std::function<void()> giveUp = m_onTimeout;
            giveUp();
        }
        return;
    }
    if (m_budget != -1) --m_budget;
    dropLoader();

    URLRequest attempt = *m_request;
    // Each attempt is cut off after the loader's time-out; the platform then cancels the
    // transfer and reports an I/O error, which starts the next attempt.
    if (attempt.timeoutMs <= 0 || attempt.timeoutMs > m_timeout) attempt.timeoutMs = m_timeout;
    m_loader = platform::URLLoader::create();
    for (platform::StringView type : kForwarded) m_loader->addEventListener(type, platform::bind(this, &URLTimeoutLoader::onLoaderEvent));
    for (platform::StringView type : kFailures)
        addEventListener(type, platform::bind(this, &URLTimeoutLoader::onAttemptFailed), false, kFailurePriority);
    holdSelf();
    m_loader->load(attempt);
    print(u"Loading::\"" + shownUrl() + u"\"");
}

void URLTimeoutLoader::dropLoader() {
    if (!m_loader) return;
    for (platform::StringView type : kForwarded)
        m_loader->removeEventListener(type, platform::bind(this, &URLTimeoutLoader::onLoaderEvent));
    // The dropped loader may be the one dispatching right now: let it go on the next turn.
    if (auto* rt = platform::Runtime::existing()) rt->post([old = std::move(m_loader)] {});
    m_loader.reset();
}

void URLTimeoutLoader::interrupt() {
    dropLoader();
    releaseSelf();
}

void URLTimeoutLoader::holdSelf() {
    if (m_self) return;
    m_self = std::dynamic_pointer_cast<URLTimeoutLoader>(weak_from_this().lock());
    auto& loaders = platform::ProcessState::get<Loaders>().all;
    if (std::find(loaders.begin(), loaders.end(), this) == loaders.end()) loaders.push_back(this);
}

void URLTimeoutLoader::releaseSelf() {
    if (!m_self) return;
    // Not here: this may be the last reference, and we are inside one of our own calls.
    auto* rt = platform::Runtime::existing();
    if (rt) rt->post([self = std::move(m_self)] {});
    m_self.reset();
}

void URLTimeoutLoader::onLoaderEvent(Event& e) {
    const bool completed = e.type() == platform::EventType::COMPLETE;
    const platform::URLLoader* previous = m_forwarding;
    m_forwarding = m_loader.get();
    try {
        dispatchEvent(e.clone());
    } catch (...) {
        // A caller's listener threw, so the listeners after it (our failure listener among them)
        // were skipped: take our own step first, the next attempt or the release, then let the
        // error go on.
        const bool current = m_forwarding == m_loader.get();
        m_forwarding = previous;
        if (current && completed) {
            releaseSelf();
        } else if (current && isFailure(e.type())) {
            attemptFailed();
        }
        throw;
    }
    const bool current = m_forwarding == m_loader.get();
    m_forwarding = previous;
    // Done, unless a listener of the caller started a new load meanwhile.
    if (completed && current) releaseSelf();
}

bool URLTimeoutLoader::isFailure(platform::StringView type) {
    for (platform::StringView failure : kFailures)
        if (type == failure) return true;
    return false;
}

void URLTimeoutLoader::onAttemptFailed(Event&) {
    // Only the failure of the attempt being passed on counts: a caller that interrupted or
    // started a new load from its own error listener has already decided what comes next.
    if (!m_forwarding || m_forwarding != m_loader.get()) return;
    attemptFailed();
}

void URLTimeoutLoader::attemptFailed() {
    print(u"Error Loading url \"" + shownUrl() + u"\"");
    startAttempt();
}

String URLTimeoutLoader::shownUrl() const { return m_request ? platform::urlWithoutQuery(m_request->url) : String(); }

void URLTimeoutLoader::print(const String& line) {
    if (!m_printout) return;
    try {
        m_printout(u"[URLTimeoutLoader] >>" + line);
    } catch (...) {
        // A printout is a debugging aid; it never stops a load.
    }
}

}  // namespace pimora
