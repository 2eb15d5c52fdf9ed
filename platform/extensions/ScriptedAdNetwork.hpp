#pragma once
// A scripted stand-in for one of the ad-network extensions (AdMob, Inneractive, Vungle), for
// tests and for trying the ads by hand: each kind of ad either succeeds, fails or never
// answers. It speaks the function names and status codes that the script-side wrappers
// (AdMobExtension, InneractiveExtension, VungleExtension) use, answers after answerAfterMs of
// the runtime's time, closes full-screen ads dismissAfterMs after they are shown, and records
// every call. Nothing registers one unless a test does, or LEXIQUILL_SCRIPTED_ADS names it.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/extensions/NativeExtension.hpp"

namespace platform {

class ScriptedAdNetwork : public NativeExtension, public std::enable_shared_from_this<ScriptedAdNetwork> {
public:
    enum class Network { AdMob, Inneractive, Vungle };
    enum class AdKind { Banner, Interstitial, Video };
    enum class Outcome { Succeed, Fail, NeverAnswer };

    explicit ScriptedAdNetwork(Network network, Outcome outcome = Outcome::Succeed);

    // Makes one and registers it under its network's extension id.
    static std::shared_ptr<ScriptedAdNetwork> install(Network network, Outcome outcome = Outcome::Succeed);
    // "admob=succeed,inneractive=fail,vungle=silent": registers the networks named, each with
    // the outcome for all its kinds of ads. Unknown names and outcomes are skipped.
    static void installFromList(std::string_view list);
    static const char16_t* extensionID(Network network);

    Network network() const { return m_network; }
    void setOutcome(AdKind kind, Outcome outcome);
    void setOutcome(Outcome outcome);  // every kind
    Outcome outcome(AdKind kind) const;
    double answerAfterMs = 100;
    double dismissAfterMs = 1000;

    // Raises a status event as the network would (a click, for instance).
    void emit(const String& code, double delayMs = 0) { emitStatus(code, u"status", delayMs); }

    ExtensionValue call(const String& functionName, const std::vector<ExtensionValue>& args) override;

    const std::vector<std::pair<String, std::vector<ExtensionValue>>>& calls() const { return m_calls; }
    size_t callCount(StringView functionName) const;
    // The arguments of the last call of that name; empty when there was none.
    std::vector<ExtensionValue> lastArgs(StringView functionName) const;

private:
    Network m_network;
    Outcome m_outcomes[3];
    bool m_interstitialReady = false;
    std::vector<std::pair<String, std::vector<ExtensionValue>>> m_calls;

    ExtensionValue admob(const String& fn);
    ExtensionValue inneractive(const String& fn);
    ExtensionValue vungle(const String& fn);
    // Runs f after the delay, while this network lives.
    void later(double delayMs, std::function<void(ScriptedAdNetwork&)> f);
};

}  // namespace platform
