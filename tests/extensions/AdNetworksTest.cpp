// The ad-network wrappers over scripted networks that succeed, fail or never answer.
#include "platform/extensions/ScriptedAdNetwork.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/extensions/VungleExtension.hpp"
#include "tests/extensions/ExtensionsFixture.hpp"
#include "tests/support/ScopedEnv.hpp"

namespace extensionstest {
namespace {

using Network = ScriptedAdNetwork::Network;
using Outcome = ScriptedAdNetwork::Outcome;
using AdKind = ScriptedAdNetwork::AdKind;

// The event types an AdMob wrapper raised, in order.
struct EventTypes {
    // One list for all attached types, so the order between different types is kept as well.
    std::vector<String> seen;
    // The listeners capture this, so the object must stay in place and alive for as long as the
    // dispatcher may raise these events.
    void attach(EventDispatcher& d, std::initializer_list<const char16_t*> types) {
        for (const char16_t* t : types) d.addEventListener(t, [this](Event& e) { seen.push_back(e.type()); });
    }
};

class AdNetworks : public ExtensionsTest {};

// getInstance returns null without a registered network, then the same wrapper on repeated calls.
// Disposal ends that, and the next call builds a new one.
TEST_F(AdNetworks, AdMobIsAbsentUntilANetworkIsRegistered) {
    EXPECT_EQ(AdMobExtension::getInstance(), nullptr);
    ScriptedAdNetwork::install(Network::AdMob);
    auto admob = AdMobExtension::getInstance();
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(AdMobExtension::getInstance(), admob);
    admob->dispose();
    auto again = AdMobExtension::getInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, admob);
}

TEST_F(AdNetworks, AdMobBannerOutcomes) {
    struct Case {
        Outcome outcome;
        std::vector<String> events;
    };
    // An expected list is compared whole, so an empty one asserts that neither banner event was
    // raised.
    const Case cases[] = {
        {Outcome::Succeed, {AdMobExtension::BANNER_RECEIVE}},
        {Outcome::Fail, {AdMobExtension::BANNER_FAILED_RECEIVE}},
        {Outcome::NeverAnswer, {}},
    };
    for (const Case& c : cases) {
        // Rows must start afresh because getInstance keeps returning an existing wrapper until it
        // is disposed, and this loop disposes none.
        freshState();
        auto network = ScriptedAdNetwork::install(Network::AdMob, c.outcome);
        auto admob = AdMobExtension::getInstance();
        EventTypes types;
        types.attach(*admob, {AdMobExtension::BANNER_RECEIVE, AdMobExtension::BANNER_FAILED_RECEIVE});
        admob->setKeys(u"unit-1");
        admob->showBanner(AdMobExtension::SMART_BANNER, 3);
        // The answer is never raised inside showBanner, which leaves a caller time to attach
        // listeners after the request.
        EXPECT_TRUE(types.seen.empty());
        // Moves the virtual clock by exactly the scripted delay, so the answer is due without any
        // real waiting.
        rt().advance(network->answerAfterMs);
        EXPECT_EQ(types.seen, c.events);
        auto args = network->lastArgs(u"showBanner");
        // Fatal, since the lines below index into args.
        ASSERT_EQ(args.size(), 2u);
        EXPECT_EQ(args[0].toText(), u"SMART_BANNER");
        EXPECT_EQ(args[1].toInteger(), 3);
        EXPECT_EQ(network->lastArgs(u"setKeys").at(0).toText(), u"unit-1");
    }
}

// Follows one ad from cache to dismissal. Asking for a show before anything is cached must leave
// no trace, which the final list confirms by holding each event once.
TEST_F(AdNetworks, AdMobInterstitialIsCachedShownAndDismissed) {
    auto network = ScriptedAdNetwork::install(Network::AdMob);
    auto admob = AdMobExtension::getInstance();
    EventTypes types;
    types.attach(*admob, {AdMobExtension::INTERSTITIAL_RECEIVE, AdMobExtension::INTERSTITIAL_PRESENT,
                          AdMobExtension::INTERSTITIAL_DISMISS});
    EXPECT_FALSE(admob->isInterstitialReady());
    admob->showInterstitial();  // nothing cached: nothing shown
    admob->cacheInterstitial();
    rt().advance(network->answerAfterMs);
    EXPECT_TRUE(admob->isInterstitialReady());
    admob->showInterstitial();
    // Showing uses up the cached ad at once, before the clock moves, so a second show would need
    // another cacheInterstitial.
    EXPECT_FALSE(admob->isInterstitialReady());
    // The step covers both delays, the one before the network answers and the one before the ad is
    // dismissed.
    rt().advance(network->answerAfterMs + network->dismissAfterMs);
    EXPECT_EQ(types.seen, (std::vector<String>{AdMobExtension::INTERSTITIAL_RECEIVE,
                                               AdMobExtension::INTERSTITIAL_PRESENT,
                                               AdMobExtension::INTERSTITIAL_DISMISS}));
}

// Disposes the wrapper while a banner request is still unanswered, to show that a late answer is
// dropped and that later calls stop at the wrapper.
TEST_F(AdNetworks, ADisposedAdMobRaisesNothingMore) {
    auto network = ScriptedAdNetwork::install(Network::AdMob);
    auto admob = AdMobExtension::getInstance();
    EventTypes types;
    types.attach(*admob, {AdMobExtension::BANNER_RECEIVE});
    admob->showBanner(AdMobExtension::SMART_BANNER, 8);
    admob->dispose();
    EXPECT_EQ(network->callCount(u"dispose"), 1u);
    rt().advance(1000);
    EXPECT_TRUE(types.seen.empty());
    admob->showBanner(AdMobExtension::SMART_BANNER, 8);  // a disposed wrapper calls nothing
    // Still 1: the count comes from the request made before disposal.
    EXPECT_EQ(network->callCount(u"showBanner"), 1u);
}

TEST_F(AdNetworks, InneractiveUnsupportedDoesNothingAtAll) {
    EXPECT_FALSE(InneractiveExtension::isSupported());
    int callbacks = 0;
    // The same counter is passed as both the success and the failure callback, so an answer of
    // either sort would be noticed.
    auto count = [&callbacks] { ++callbacks; };
    InneractiveExtension::init();
    InneractiveExtension::displayBanner(u"a", u"TOP_LEFT", 15, count, count);
    InneractiveExtension::fetchInterstitial(u"a", count, count);
    InneractiveExtension::showInterstitial(count, count);
    rt().advance(5000);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AdNetworks, InneractiveCallbacksFollowTheScript) {
    auto network = ScriptedAdNetwork::install(Network::Inneractive);
    // Overrides the outcome for banners alone. Interstitials keep the one from install, which is
    // why the expected list mixes "bannerFailed" with "fetched".
    network->setOutcome(AdKind::Banner, Outcome::Fail);
    ASSERT_TRUE(InneractiveExtension::isSupported());
    std::vector<std::string> seen;
    // Builds a callback that appends a fixed label. The inner lambda copies the pointer what,
    // because it runs after note has returned, and refers to seen, which outlives it.
    auto note = [&seen](const char* what) { return [&seen, what] { seen.push_back(what); }; };
    InneractiveExtension::init();
    // Asks for a refresh of 1 second, below the minimum. The network must receive MIN_REFRESH_SECS
    // instead, as checked on args[2].
    InneractiveExtension::displayBanner(u"ban", u"BOTTOM_CENTER", 1, note("shown"), note("bannerFailed"));
    auto args = network->lastArgs(u"displayBanner");
    // Three arguments although five were given: the two callbacks stay in the wrapper and are not
    // sent to the network.
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[1].toText(), u"BOTTOM_CENTER");
    EXPECT_EQ(args[2].toInteger(), InneractiveExtension::MIN_REFRESH_SECS);
    InneractiveExtension::fetchInterstitial(u"int", note("fetched"), note("fetchFailed"));
    rt().advance(network->answerAfterMs);
    EXPECT_EQ(seen, (std::vector<std::string>{"bannerFailed", "fetched"}));
    InneractiveExtension::showInterstitial(note("dismissed"), note("clicked"));
    // The click is emitted before the clock reaches the dismissal, which fixes the order
    // "clicked", then "dismissed".
    network->emit(u"interstitialClicked");
    rt().advance(network->dismissAfterMs);
    EXPECT_EQ(seen, (std::vector<std::string>{"bannerFailed", "fetched", "clicked", "dismissed"}));
    EXPECT_EQ(network->callCount(u"init"), 1u);
}

TEST_F(AdNetworks, VungleVideoOutcomes) {
    EXPECT_FALSE(VungleExtension::isSupported());
    // With no network registered, create returns null, so callers have to check the result before
    // using it.
    EXPECT_EQ(VungleExtension::create({u"a"}, nullptr), nullptr);

    struct Case {
        Outcome outcome;
        // Kept apart from the events because the two can disagree: a network that never answers
        // reports an ad as available, yet showing it raises nothing.
        bool available;
        std::vector<String> events;
    };
    const Case cases[] = {
        {Outcome::Succeed, true, {u"AD_STARTED", u"AD_VIEWED", u"AD_FINISHED"}},
        {Outcome::Fail, false, {}},
        {Outcome::NeverAnswer, true, {}},
    };
    for (const Case& c : cases) {
        freshState();
        auto network = ScriptedAdNetwork::install(Network::Vungle, c.outcome);
        std::vector<String> logged;
        auto vungle = VungleExtension::create({u"u1", u"u2"}, [&logged](const String& s) { logged.push_back(s); });
        ASSERT_NE(vungle, nullptr);
        // The ids travel to the network as one text joined by commas, so {u"u1", u"u2"} arrives as
        // "u1,u2".
        EXPECT_EQ(network->lastArgs(u"init").at(0).toText(), u"u1,u2");
        EventTypes types;
        types.attach(*vungle, {VungleExtension::AD_STARTED, VungleExtension::AD_VIEWED, VungleExtension::AD_FINISHED});
        EXPECT_EQ(vungle->isAdAvailable(), c.available);
        vungle->displayIncentivizedAd(u"tag", true, VungleExtension::ORIENTATION_MATCH_VIDEO);
        // Long enough for the ad to start and to be dismissed, so the full sequence is in by the
        // time it is compared.
        rt().advance(network->answerAfterMs + network->dismissAfterMs);
        EXPECT_EQ(types.seen, c.events);
        EXPECT_EQ(logged.size(), 1u);  // the network's own line went to the logger, not as an event
    }
}

TEST_F(AdNetworks, TheEnvironmentNamesTheScriptedNetworks) {
    // The entries exercise the parser: the space before "vungle" is tolerated, while "bogus", an
    // unknown network, and "maybe", an unknown outcome, register nothing and raise no error.
    testsupport::ScopedEnv env("LEXIQUILL_SCRIPTED_ADS", "admob=fail, vungle=silent,bogus=succeed,inneractive=maybe");
    // Must follow the change to the environment, since the registrations checked below are made
    // from the variable during this reset.
    platform::ProcessState::reset();
    EXPECT_TRUE(ExtensionRegistry::isRegistered(AdMobExtension::EXTENSION_ID));
    EXPECT_TRUE(ExtensionRegistry::isRegistered(VungleExtension::EXTENSION_ID));
    EXPECT_FALSE(ExtensionRegistry::isRegistered(InneractiveExtension::EXTENSION_ID));
    EXPECT_TRUE(ExtensionRegistry::isRegistered(u"com.pimora.vexlo"));

    auto admob = AdMobExtension::getInstance();
    EventTypes types;
    types.attach(*admob, {AdMobExtension::BANNER_RECEIVE, AdMobExtension::BANNER_FAILED_RECEIVE});
    admob->showBanner(AdMobExtension::SMART_BANNER, 1);
    rt().advance(200);
    // The failure event shows that the outcome named in the variable was applied, beyond the
    // network merely being registered.
    EXPECT_EQ(types.seen, (std::vector<String>{AdMobExtension::BANNER_FAILED_RECEIVE}));
}

}  // namespace
}  // namespace extensionstest
