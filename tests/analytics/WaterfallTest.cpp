// The ads waterfall: its provider list from the ads peer over real HTTP, which entries fit the
// device, and the rotation through providers that succeed, fail and never answer.
#include "pimora/monetizationSolutions/adsWaterfall/providers/AdMobAdsProvider.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/VungleAdsProvider.hpp"
#include <algorithm>

#include "platform/core/Error.hpp"
#include "platform/extensions/AdMobExtension.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/VungleExtension.hpp"
#include "tests/analytics/AdsFixture.hpp"
#include "tests/peers/AdsPeer.hpp"

namespace analyticstest {
namespace {

using pimora::AdsProviderManager;

// Runs the waterfall against a peer that speaks real HTTP. The peer is a member, so it exists
// before SetUp reads its base URL. Tests either let init() fetch the list from the peer, or hand
// entries over directly with config().
class Waterfall : public Ads {
protected:
    peers::AdsPeer peer;
    void SetUp() override {
        Ads::SetUp();
        // Set after the base set-up, so that this address is the one in force when a test calls
        // init().
        AdsProviderManager::setServiceUrl(fromUtf8(peer.baseUrl()));
    }
    // Init and run until the callback came, or for a while after the peer answered.
    int init(const char16_t* token = u"ads-token") {
        int callbacks = 0;
        // Counted before Init, so that requests of earlier calls do not end the wait at once; one
        // test calls init() four times on the same peer.
        const size_t before = peer.count();
        ads().Init(token, [&callbacks] { ++callbacks; });
        runUntil([&] { return callbacks > 0 || peer.count() > before; }, 5000);
        // The first wait may have ended on the request alone. This one gives the reply time to
        // arrive and be handled; a test that expects no callback spends all of it.
        runUntil([&] { return callbacks > 0; }, 300);
        return callbacks;
    }
};

TEST_F(Waterfall, TheProviderListComesFromTheServiceAndTheAndroidEntriesServeThisDesktop) {
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    // The space and the ampersand have a meaning of their own in URL-encoded data. Getting the
    // same text back as one single token shows that they travelled as part of the value.
    ASSERT_EQ(init(u"tok en&1"), 1);
    ASSERT_EQ(peer.tokens(), std::vector<std::string>{"tok en&1"});
    EXPECT_TRUE(ads().isReady());
    EXPECT_EQ(ads().typeManager(u"Banner")->entries().size(), 2u);  // the iOS banner does not fit
    EXPECT_EQ(ads().typeManager(u"Interstitial")->entries().size(), 3u);
    EXPECT_EQ(ads().typeManager(u"IncentivisedVideo")->entries().size(), 1u);
    // A type for which the list brings nothing still has its manager, with no entries in it.
    EXPECT_EQ(ads().typeManager(u"AudioAds")->entries().size(), 0u);
    // The providers named were started.
    EXPECT_NE(ads().GetProviderMainObject(u"AdMob"), nullptr);
    EXPECT_EQ(pimora::VungleAdsProvider::Instance().adUnitIDs(), std::vector<String>{u"vungle-1"});
    EXPECT_EQ(std::count(traced.begin(), traced.end(),
                         String(u"Inneractive is not supported on this platform (not android or ios!)")),
              2);
}

TEST_F(Waterfall, AReplyThatIsNotANonEmptyArrayLeavesTheWaterfallUnsetWithoutCallback) {
    // The first three replies are valid JSON of the wrong shape or without entries, and end
    // quietly. The last cannot be parsed, so it alone leaves a line in the trace.
    for (const char* reply : {"{}", "[]", "\"text\"", "<<garbage>>"}) {
        SCOPED_TRACE(reply);
        // Each reply starts from a reset manager, so isReady() speaks of this round only. The
        // address is set again after the reset and before init() needs it.
        AdsProviderManager::resetForTests();
        AdsProviderManager::setServiceUrl(fromUtf8(peer.baseUrl()));
        traced.clear();
        peer.setWaterfallJson(reply);
        const size_t before = peer.count();
        EXPECT_EQ(init(), 0);
        // One request did go out, so the missing callback is due to the reply, and the bad reply
        // was not followed by a second attempt within the wait.
        EXPECT_EQ(peer.count() - before, 1u);
        EXPECT_FALSE(ads().isReady());
        Calls calls;
        ads().ShowInterstitial(calls.onFail(), calls.onComplete());
        EXPECT_EQ(calls.fails, 1);
        // The same counter runs on from the interstitial: 1 from there, then 2 from this call,
        // makes the 3 below.
        ads().ShowBanner(u"BottomCenter", calls.onFail());
        EXPECT_EQ(calls.fails, 3);  // the hide before the show fails too
        const bool garbage = std::string(reply) == "<<garbage>>";
        // Both sides are booleans: the error line must be the only line for the garbage reply, and
        // that must not hold for the others. The size is tested first, so traced[0] is not read
        // from an empty list.
        EXPECT_EQ(traced.size() == 1 && startsWith(traced[0], u"ERROR: Cought an error during Ads config process:"),
                  garbage);
    }
}

TEST_F(Waterfall, AServiceThatCannotBeReachedGivesAnEmptyButSetWaterfall) {
    // Stopped before init(), so no request is ever counted and the first wait in init() can end
    // only through the callback. Unlike an unusable reply, a failed fetch does call back and
    // leaves the manager ready.
    peer.stop();
    ASSERT_EQ(init(), 1);
    EXPECT_TRUE(ads().isReady());
    EXPECT_EQ(std::count(traced.begin(), traced.end(),
                         String(u"unable to fetch Ads providers config from server. using empty configuration.")),
              1);
    // Being ready does not mean having ads: without entries the request still fails, and within
    // the call itself, as nothing runs between it and the check.
    Calls calls;
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    EXPECT_EQ(calls.fails, 1);
}

TEST_F(Waterfall, TheAppsRoadAnInterstitialThenABannerWhenItCloses) {
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    peer.setWaterfallJson(R"([
        {"AdsProviderID":"1","AdsProviderName":"AdMob","Type":"Interstitial","Platform":"Android","AdID":"i-1"},
        {"AdsProviderID":"1","AdsProviderName":"AdMob","Type":"Banner","Platform":"Android","AdID":"b-1"}])");
    ASSERT_EQ(init(), 1);
    Calls calls;
    bool bannerAsked = false;
    // The second callback is the one for completion. It asks for the banner from inside the
    // interstitial's own callback, so the waterfall must take a request for another type at that
    // moment.
    ads().ShowInterstitial(calls.onFail(), [&] {
        bannerAsked = true;
        ads().ShowBanner(u"BottomCenter", calls.onFail());
    });
    // Waits for the network call and not for bannerAsked, which turns true before the banner has
    // reached the network.
    ASSERT_TRUE(runUntil([&] { return admob->callCount(u"showBanner") > 0; }));
    EXPECT_TRUE(bannerAsked);
    EXPECT_EQ(calls.fails, 0);
    // The latest setKeys call must carry the banner entry's id, not the one of the interstitial
    // shown before it.
    EXPECT_EQ(admob->lastArgs(u"setKeys").at(0).toText(), u"b-1");
    EXPECT_EQ(admob->lastArgs(u"showBanner").at(1).toInteger(), 8);
    EXPECT_EQ(admob->callCount(u"hideBanner"), 1u);  // ShowBanner hides first
}

// With the entries A, B and C the four requests go A B, then C, then A B C, then A. Where a
// request starts depends on where the one before it stopped. The call counts are running totals
// over the whole test.
TEST_F(Waterfall, EachRequestTriesEveryEntryOnceContinuingTheRotation) {
    auto admob = ScriptedAdNetwork::install(Network::AdMob, Outcome::Fail);
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    auto vungle = ScriptedAdNetwork::install(Network::Vungle);
    config({entry(u"AdMob", u"Interstitial"), entry(u"Inneractive", u"Interstitial"),
            entry(u"Vungle", u"Interstitial")});
    auto interstitials = ads().typeManager(u"Interstitial");

    // A fails, B shows.
    Calls first;
    ads().ShowInterstitial(first.onFail(), first.onComplete());
    runFor(2000);
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 1u);
    EXPECT_EQ(inneractive->callCount(u"showInterstitial"), 1u);
    EXPECT_EQ(first.completes, 1);
    EXPECT_EQ(first.fails, 0);
    // The index names the entry to try next, counted from 0: A at 0 failed, B at 1 showed, so it
    // stands on C at 2.
    EXPECT_EQ(interstitials->currentIndex(), 2);

    // The next request starts at C.
    Calls second;
    ads().ShowInterstitial(second.onFail(), second.onComplete());
    runFor(2000);
    EXPECT_EQ(vungle->callCount(u"displayAd"), 1u);
    // Still 1 from the first request: C was tried first and succeeded, so A was not asked again.
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 1u);
    EXPECT_EQ(second.completes, 1);

    // All fail: one onFail, and the following request starts at A again.
    inneractive->setOutcome(Outcome::Fail);
    // AdMob has failed since it was installed, so changing these two makes all three fail.
    vungle->setOutcome(Outcome::Fail);
    Calls third;
    ads().ShowInterstitial(third.onFail(), third.onComplete());
    runFor(2000);
    EXPECT_EQ(third.fails, 1);
    EXPECT_EQ(third.completes, 0);
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 2u);
    // One fetch from the first request and one from this one. For Vungle below, the two come from
    // the second and the third request. So the third request tried each entry exactly once before
    // giving up.
    EXPECT_EQ(inneractive->callCount(u"fetchInterstitial"), 2u);
    EXPECT_EQ(vungle->callCount(u"isAdAvailable"), 2u);
    Calls fourth;
    ads().ShowInterstitial(fourth.onFail(), fourth.onComplete());
    // Checked without letting time run: the first entry is asked within ShowInterstitial itself.
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 3u);
}

// An entry the waterfall cannot serve (no such provider, a type the network does not show, a network
// that never answers) ends the request there: no callback, and the next entry is never tried.
TEST_F(Waterfall, AnEntryThatCannotServeEndsTheRequestWithoutACallback) {
    struct Case {
        const char* name;
        std::shared_ptr<pimora::adsWaterfall::AdData> first;
        const char16_t* type;
    };
    // Vungle gets a network that works, so its case below ends because of the ad type and not
    // because the network is absent.
    ScriptedAdNetwork::install(Network::Vungle);
    auto admob = ScriptedAdNetwork::install(Network::AdMob, Outcome::NeverAnswer);
    const Case cases[] = {
        {"an unknown provider", entry(u"LeadBolt", u"Banner"), u"Banner"},
        {"a banner on the video network", entry(u"Vungle", u"Banner"), u"Banner"},
        {"an incentivised video on AdMob", entry(u"AdMob", u"IncentivisedVideo"), u"IncentivisedVideo"},
        {"a network that never answers", entry(u"AdMob", u"Banner"), u"Banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second entry that would succeed: it is never reached.
        auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
        config({c.first, entry(u"Inneractive", c.type)});
        Calls calls;
        if (String(c.type) == u"Banner") {
            ads().ShowBanner(u"TopLeft", calls.onFail());
        } else {
            ads().ShowIncentivisedVideo(calls.onFail(), calls.onComplete());
        }
        // That nothing happens can only be seen after a wait. This one gives a late callback, or a
        // move to the second entry, time to show up.
        runFor(5000);
        EXPECT_EQ(calls.fails, 0);
        EXPECT_EQ(calls.completes, 0);
        EXPECT_EQ(inneractive->callCount(u"displayBanner"), 0u);
    }
}

TEST_F(Waterfall, AVungleBannerEndsTheRequestWithoutACallbackWhateverTheNetworkSays) {
    // Without an ad to show, and without the network at all (a fresh provider each time).
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "no ad" : "no network");
        pimora::VungleAdsProvider::resetForTests();
        if (installed) {
            ScriptedAdNetwork::install(Network::Vungle, Outcome::Fail);
        } else {
            // The round before installed the network, so it has to be taken out of the registry
            // for this one.
            ExtensionRegistry::unregisterExtension(platform::VungleExtension::EXTENSION_ID);
        }
        auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
        config({entry(u"Vungle", u"Banner"), entry(u"Inneractive", u"Banner")});
        Calls calls;
        ads().ShowBanner(u"TopLeft", calls.onFail());
        runFor(5000);
        EXPECT_EQ(calls.fails, 0);
        // A failing interstitial network passes the request on to the next entry, as the rotation
        // test shows. A Vungle banner does not, although a working entry follows it.
        EXPECT_EQ(inneractive->callCount(u"displayBanner"), 0u);
    }
}

// Of the six entries, LNX and AND keep the AdMob and LeadBolt banners, which makes 2. IOS keeps
// only the one marked iOS, and WIN and MAC keep none. Names are compared with their case, so
// "banner" and "android" do not count, and a null entry is passed over.
TEST_F(Waterfall, WhichEntriesFitTheDevice) {
    struct Case {
        const char16_t* os;
        size_t banners;
    };
    const Case cases[] = {{u"LNX", 2}, {u"AND", 2}, {u"IOS", 1}, {u"WIN", 0}, {u"MAC", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.os));
        // Set before config(), so that the entries are judged against this system.
        actAs(c.os);
        config({entry(u"AdMob", u"Banner"), entry(u"LeadBolt", u"Banner"), entry(u"AdMob", u"Banner", u"i", u"iOS"),
                entry(u"AdMob", u"banner"), entry(u"AdMob", u"Banner", u"x", u"android"), nullptr});
        EXPECT_EQ(ads().typeManager(u"Banner")->entries().size(), c.banners);
        // With nothing that fits, the interstitial fails once and the banner twice, for its hide
        // and its show: 3 in all.
        if (c.banners == 0) {
            Calls calls;
            ads().ShowInterstitial(calls.onFail(), calls.onComplete());
            ads().ShowBanner(u"Center", calls.onFail());
            EXPECT_EQ(calls.fails, 3);
        }
    }
}

TEST_F(Waterfall, HidingGoesThroughTheProviderOfTheBannerEntryUsedLast) {
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    config({entry(u"AdMob", u"Banner"), entry(u"Inneractive", u"Banner")});
    Calls calls;
    // With two entries and nothing shown yet, the one before the first wraps round to Inneractive,
    // hence one removeBanner and no hideBanner.
    ads().HideBanner(calls.onFail());  // before any show: the last entry's provider
    EXPECT_EQ(inneractive->callCount(u"removeBanner"), 1u);
    EXPECT_EQ(admob->callCount(u"hideBanner"), 0u);
    ads().ShowBanner(u"TopLeft", calls.onFail());  // hides (Inneractive again), shows on AdMob
    runFor(500);
    EXPECT_EQ(inneractive->callCount(u"removeBanner"), 2u);
    // Fetched before the hide, which disposes it, so that the object handed out afterwards can be
    // compared with it.
    auto firstWrapper = ads().GetProviderMainObject(u"AdMob");
    ads().HideBanner(calls.onFail());
    EXPECT_EQ(admob->callCount(u"hideBanner"), 1u);
    EXPECT_EQ(admob->callCount(u"dispose"), 1u);
    EXPECT_NE(ads().GetProviderMainObject(u"AdMob"), firstWrapper);  // taken again
    EXPECT_EQ(calls.fails, 0);

    // Without the network's extension the hide fails.
    ExtensionRegistry::unregisterExtension(AdMobExtension::EXTENSION_ID);
    // Taking the extension out of the registry is not enough, as the extension class and the
    // provider both keep state from the first half. Both are reset before config() starts the
    // provider again.
    AdMobExtension::resetForTests();
    pimora::AdMobAdsProvider::resetForTests();
    config({entry(u"AdMob", u"Banner")});
    ads().HideBanner(calls.onFail());
    EXPECT_EQ(calls.fails, 1);
}

TEST_F(Waterfall, MainObjectsOfTheProviders) {
    // Before any configuration a known provider throws, while a name without a provider gives
    // nullptr. Callers therefore cannot treat the two alike.
    EXPECT_THROW(ads().GetProviderMainObject(u"AdMob"), Error);
    EXPECT_THROW(ads().GetProviderMainObject(u"Inneractive"), Error);
    EXPECT_THROW(ads().GetProviderMainObject(u"Vungle"), Error);
    EXPECT_EQ(ads().GetProviderMainObject(u"LeadBolt"), nullptr);
    ScriptedAdNetwork::install(Network::AdMob);
    ScriptedAdNetwork::install(Network::Inneractive);
    ScriptedAdNetwork::install(Network::Vungle);
    config({entry(u"AdMob", u"Banner"), entry(u"Inneractive", u"Banner"), entry(u"Vungle", u"Interstitial")});
    EXPECT_EQ(ads().GetProviderMainObject(u"AdMob"), AdMobExtension::getInstance());
    // Now started, Inneractive no longer throws, but it has no object to hand out.
    EXPECT_EQ(ads().GetProviderMainObject(u"Inneractive"), nullptr);
    EXPECT_THROW(ads().GetProviderMainObject(u"Vungle"), Error);  // made on the first show
    Calls calls;
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    // The show has made it, so the call stops throwing; the answer is nullptr, as for Inneractive.
    EXPECT_EQ(ads().GetProviderMainObject(u"Vungle"), nullptr);
}

}  // namespace
}  // namespace analyticstest
