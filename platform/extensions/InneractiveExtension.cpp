/*
 * Forwards ad requests to a native extension through one lazily made context, and turns the status
 * events that come back into callbacks. The context and six callback slots live in one shared
 * State. A request first obtains the context, then fills its slots, then calls the extension by
 * function name; later a status code picks the slot to run. The slots are kept after they run, so
 * a repeated status runs the same callback again.
 */
#include "platform/extensions/InneractiveExtension.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <memory>

#include "platform/events/StatusEvent.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"

namespace platform {

namespace {

struct State {
    // Stays null until the extension is first used, and after an attempt that found no extension.
    std::shared_ptr<ExtensionContext> context;
    InneractiveExtension::Callback bannerShown, bannerFailed;
    InneractiveExtension::Callback fetched, fetchFailed;
    InneractiveExtension::Callback dismissed, clicked;
    ~State() {
        if (context) context->dispose();
    }
};

State& state() {
    return ProcessState::get<State>();
}

// An empty callback is skipped, so callers may pass none for an outcome they do not follow.
void run(const InneractiveExtension::Callback& callback) {
    if (callback) {
        InneractiveExtension::Callback copy = callback;  // the callback may replace the slot
        copy();
    }
}

void onStatus(Event& e) {
    auto* status = dynamic_cast<StatusEvent*>(&e);
    if (!status) return;
    State& s = state();
    const String& code = status->code;
    if (code == u"bannerDisplayed") {
        run(s.bannerShown);
    } else if (code == u"bannerFailed") {
        run(s.bannerFailed);
    } else if (code == u"interstitialFetched") {
        run(s.fetched);
    } else if (code == u"interstitialFetchFailed") {
        run(s.fetchFailed);
    } else if (code == u"interstitialDismissed") {
        run(s.dismissed);
    } else if (code == u"interstitialClicked") {
        run(s.clicked);
    }
}

// The context, made on first use while the extension is present.
ExtensionContext* context() {
    State& s = state();
    if (!s.context) {
        // A null result is not remembered as a failure: the next call tries again, so an extension
        // registered later is still picked up. The listener is added just once, together with the
        // context.
        s.context = ExtensionContext::createExtensionContext(InneractiveExtension::EXTENSION_ID, u"");
        if (s.context) s.context->addEventListener(StatusEvent::STATUS, Listener(&onStatus));
    }
    return s.context.get();
}

}  // namespace

// An existing context counts as support even if the registration has gone since. Asking does not
// create a context.
bool InneractiveExtension::isSupported() { return state().context || ExtensionRegistry::isRegistered(EXTENSION_ID); }

void InneractiveExtension::init() {
    if (auto* c = context()) c->call(u"init");
}

void InneractiveExtension::displayBanner(const String& adID, const String& alignment, int refreshSecs,
                                         Callback onSuccess, Callback onFail) {
    auto* c = context();
    if (!c) return;
    State& s = state();
    // Each kind of request has one pair of slots. A second banner request replaces the first one's
    // callbacks, and an answer still due to the first then runs the new ones.
    s.bannerShown = std::move(onSuccess);
    s.bannerFailed = std::move(onFail);
    // With the range 15 to 300, a refresh of 5 is sent as 15, 60 stays 60 and 1000 is sent as 300.
    c->call(u"displayBanner", adID, alignment, std::clamp(refreshSecs, MIN_REFRESH_SECS, MAX_REFRESH_SECS));
}

void InneractiveExtension::removeBanner() {
    if (auto* c = context()) c->call(u"removeBanner");
}

void InneractiveExtension::fetchInterstitial(const String& adID, Callback onFetched, Callback onFail) {
    auto* c = context();
    if (!c) return;
    State& s = state();
    s.fetched = std::move(onFetched);
    s.fetchFailed = std::move(onFail);
    c->call(u"fetchInterstitial", adID);
}

void InneractiveExtension::showInterstitial(Callback onDismiss, Callback onClick) {
    auto* c = context();
    if (!c) return;
    State& s = state();
    s.dismissed = std::move(onDismiss);
    s.clicked = std::move(onClick);
    c->call(u"showInterstitial");
}

}  // namespace platform
