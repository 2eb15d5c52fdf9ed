/*
 * Plays the native side of an ad network: every call is recorded, then handed to the routine for
 * the chosen network, which looks up the outcome set for that kind of ad and posts the matching
 * status events with a delay. Outcomes are read when the call arrives, so a change affects later
 * calls and not answers already posted. Only the AdMob routine keeps state between calls, a flag
 * for a cached interstitial.
 */
#include "platform/extensions/ScriptedAdNetwork.hpp"

#include "platform/extensions/AdMobExtension.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/InneractiveExtension.hpp"
#include "platform/extensions/VungleExtension.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

using Outcome = ScriptedAdNetwork::Outcome;

// The one outcome fills all three slots, which are indexed by the numeric value of AdKind; a
// further kind would need a larger array and another initializer.
ScriptedAdNetwork::ScriptedAdNetwork(Network network, Outcome outcome)
    : m_network(network), m_outcomes{outcome, outcome, outcome} {}

std::shared_ptr<ScriptedAdNetwork> ScriptedAdNetwork::install(Network network, Outcome outcome) {
    auto scripted = std::make_shared<ScriptedAdNetwork>(network, outcome);
    // The registry is given the same object that the caller receives, so outcomes can be changed
    // and calls inspected while it is in use.
    ExtensionRegistry::registerExtension(extensionID(network), std::static_pointer_cast<NativeExtension>(scripted));
    return scripted;
}

void ScriptedAdNetwork::installFromList(std::string_view list) {
    const String text = fromUtf8(list);
    for (const String& item : split(text, u",")) {
        // Case and surrounding spaces do not matter: " AdMob = FAIL " registers AdMob with Fail. A
        // bad item is passed over without stopping the ones after it.
        std::vector<String> pair = split(trim(item), u"=");
        // Exactly one equals sign is needed, so "admob=fail=x" is skipped.
        if (pair.size() != 2) continue;
        const String name = toLowerCase(trim(pair[0]));
        const String word = toLowerCase(trim(pair[1]));
        Network network;
        if (name == u"admob") {
            network = Network::AdMob;
        } else if (name == u"inneractive") {
            network = Network::Inneractive;
        } else if (name == u"vungle") {
            network = Network::Vungle;
        } else {
            continue;
        }
        Outcome outcome;
        if (word == u"succeed") {
            outcome = Outcome::Succeed;
        } else if (word == u"fail") {
            outcome = Outcome::Fail;
        } else if (word == u"silent") {
            outcome = Outcome::NeverAnswer;
        } else {
            continue;
        }
        install(network, outcome);
    }
}

const char16_t* ScriptedAdNetwork::extensionID(Network network) {
    switch (network) {
        case Network::AdMob: return AdMobExtension::EXTENSION_ID;
        case Network::Inneractive: return InneractiveExtension::EXTENSION_ID;
        case Network::Vungle: break;
    }
    return VungleExtension::EXTENSION_ID;
}

void ScriptedAdNetwork::setOutcome(AdKind kind, Outcome outcome) { m_outcomes[static_cast<int>(kind)] = outcome; }

void ScriptedAdNetwork::setOutcome(Outcome outcome) {
    for (Outcome& o : m_outcomes) o = outcome;
}

Outcome ScriptedAdNetwork::outcome(AdKind kind) const { return m_outcomes[static_cast<int>(kind)]; }

size_t ScriptedAdNetwork::callCount(StringView functionName) const {
    size_t n = 0;
    for (const auto& [name, args] : m_calls) n += name == functionName;
    return n;
}

std::vector<ExtensionValue> ScriptedAdNetwork::lastArgs(StringView functionName) const {
    // Searched from the back, so the newest call of that name wins.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->first == functionName) return it->second;
    return {};
}

void ScriptedAdNetwork::later(double delayMs, std::function<void(ScriptedAdNetwork&)> f) {
    // The timer holds only a weak reference, so a pending answer neither keeps the network alive
    // nor runs after it has gone. This needs an object owned by a shared_ptr, as install makes it;
    // otherwise the reference is empty and f is not run.
    std::weak_ptr<ScriptedAdNetwork> weak = weak_from_this();
    Runtime::instance().setTimeout(delayMs, [weak, f = std::move(f)] {
        if (auto self = weak.lock()) f(*self);
    });
}

ExtensionValue ScriptedAdNetwork::call(const String& functionName, const std::vector<ExtensionValue>& args) {
    // Recorded before dispatch, so names the network does not know are counted too.
    m_calls.emplace_back(functionName, args);
    switch (m_network) {
        case Network::AdMob: return admob(functionName);
        case Network::Inneractive: return inneractive(functionName);
        case Network::Vungle: break;
    }
    return vungle(functionName);
}

ExtensionValue ScriptedAdNetwork::admob(const String& fn) {
    if (fn == u"showBanner") {
        switch (outcome(AdKind::Banner)) {
            case Outcome::Succeed: emitStatus(AdMobExtension::BANNER_RECEIVE, u"status", answerAfterMs); break;
            case Outcome::Fail: emitStatus(AdMobExtension::BANNER_FAILED_RECEIVE, u"status", answerAfterMs); break;
            case Outcome::NeverAnswer: break;
        }
    } else if (fn == u"isInterstitialReady") {
        return m_interstitialReady;
    } else if (fn == u"cacheInterstitial") {
        switch (outcome(AdKind::Interstitial)) {
            case Outcome::Succeed:
                // The flag must change together with the event, not when the call arrives: until
                // the delay has passed, isInterstitialReady still answers false, as it would
                // during a real download.
                later(answerAfterMs, [](ScriptedAdNetwork& self) {
                    self.m_interstitialReady = true;
                    self.emitStatus(AdMobExtension::INTERSTITIAL_RECEIVE);
                });
                break;
            case Outcome::Fail:
                emitStatus(AdMobExtension::INTERSTITIAL_FAILED_RECEIVE, u"status", answerAfterMs);
                break;
            case Outcome::NeverAnswer: break;
        }
    } else if (fn == u"showInterstitial") {
        if (m_interstitialReady) {
            // A cached interstitial serves one showing. The flag is cleared at once, so a second
            // show before another fetch posts nothing.
            m_interstitialReady = false;
            emitStatus(AdMobExtension::INTERSTITIAL_PRESENT, u"status", answerAfterMs);
            // Both delays count from this call: with the defaults the ad is presented at 100 ms
            // and dismissed at 1100 ms.
            emitStatus(AdMobExtension::INTERSTITIAL_DISMISS, u"status", answerAfterMs + dismissAfterMs);
        }
    }
    return {};
}

ExtensionValue ScriptedAdNetwork::inneractive(const String& fn) {
    if (fn == u"displayBanner") {
        switch (outcome(AdKind::Banner)) {
            case Outcome::Succeed: emitStatus(u"bannerDisplayed", u"status", answerAfterMs); break;
            case Outcome::Fail: emitStatus(u"bannerFailed", u"status", answerAfterMs); break;
            case Outcome::NeverAnswer: break;
        }
    } else if (fn == u"fetchInterstitial") {
        switch (outcome(AdKind::Interstitial)) {
            case Outcome::Succeed: emitStatus(u"interstitialFetched", u"status", answerAfterMs); break;
            case Outcome::Fail: emitStatus(u"interstitialFetchFailed", u"status", answerAfterMs); break;
            case Outcome::NeverAnswer: break;
        }
    } else if (fn == u"showInterstitial") {
        // The dismissal depends on neither the outcome nor an earlier fetch, and comes
        // dismissAfterMs after the call, 1000 ms by default.
        emitStatus(u"interstitialDismissed", u"status", dismissAfterMs);
    }
    return {};
}

ExtensionValue ScriptedAdNetwork::vungle(const String& fn) {
    if (fn == u"init") {
        // The level "log" makes VungleExtension hand this text to its logger instead of
        // dispatching it as an event.
        emitStatus(u"scripted video network ready", u"log");
    } else if (fn == u"isAdAvailable") {
        // NeverAnswer still reports an ad as available, so a caller can go on to display one and
        // then wait for events that do not come.
        return outcome(AdKind::Video) != Outcome::Fail;
    } else if (fn == u"displayAd" || fn == u"displayIncentivizedAd") {
        if (outcome(AdKind::Video) == Outcome::Succeed) {
            emitStatus(VungleExtension::AD_STARTED, u"status", answerAfterMs);
            // Viewed and finished share one delay, 1100 ms by default, and viewed is posted first.
            emitStatus(VungleExtension::AD_VIEWED, u"status", answerAfterMs + dismissAfterMs);
            emitStatus(VungleExtension::AD_FINISHED, u"status", answerAfterMs + dismissAfterMs);
        }
    }
    return {};
}

}  // namespace platform
