// The ad-network providers over scripted networks: what each asks its network, what it
// reports to analytics, and which callbacks follow.
#include <algorithm>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/AdMobAdsProvider.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/InnerActiveAdsProvider.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/VungleAdsProvider.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/AdMobExtension.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/analytics/AdsFixture.hpp"

namespace analyticstest {
namespace {

using pimora::AdMobAdsProvider;
using pimora::Analytics;
using pimora::InnerActiveAdsProvider;
using pimora::Vexlo;
using pimora::VungleAdsProvider;

// Drives the ad facade with scripted networks in place of the real extensions and follows each
// request through the waterfall. A test installs its networks, passes the entries to config(),
// asks for an ad, and then advances time with runFor() so that the scripted answers arrive. It
// checks the arguments each network received, the caller's fail and complete counts and, after
// withAnalytics(), the advertisement records sent to the analytics address. Where an answer is
// checked without runFor(), the outcome has to come synchronously.
constexpr char kAnalytics[] = "http://analytics.test/API/";

class Providers : public Ads {
protected:
    // Null unless the test called withAnalytics().
    std::shared_ptr<Vexlo> engine;
    void TearDown() override {
        // Lets go of the engine before the base fixture takes down what it runs on.
        engine.reset();
        Ads::TearDown();
    }
    // An analytics engine on the in-memory transport whose records the test reads.
    void withAnalytics() {
        // The address and the replies are in place before the engine is made, since its init asks
        // for the configuration.
        Vexlo::setServiceUrl(fromUtf8(kAnalytics));
        auto& t = ScriptedTransport::instance();
        t.scriptPrefix(kAnalytics, ScriptedReply::text("OK"));
        // Gives the configuration request its own reply within the general prefix;
        // AdsReportsEnabled in it turns the advertisement records on.
        t.script(std::string(kAnalytics) + "GetGameConfig",
                 ScriptedReply::text(R"({"AdsReportsEnabled":true,"CurrentServerTimeStamp":1})"));
        engine = Vexlo::create();
        engine->init(u"tok");
        Analytics::pimoraAnalytics(engine);
        // Lets the configuration reply be handled before the test asks for its first ad.
        rt().drain();
    }
    // The AdEvent of every "Advertisements" record sent, in order.
    std::vector<String> adEvents() {
        std::vector<String> out;
        for (const auto& r : ScriptedTransport::instance().requests()) {
            // Skips other analytics traffic, such as the configuration request.
            if (r.url.rfind(std::string(kAnalytics) + "Advertisements?", 0) != 0) continue;
            // The data is a URL-encoded JSON array: for a URL ending in &Data=%5B%7B...%7D%5D the
            // text after the 6 characters of "&Data=" decodes to [{...}], and at(0) takes its
            // first record.
            Value rec = parseJson(toUtf8(Number::decodeURIComponent(fromUtf8(r.url.substr(r.url.find("&Data=") + 6)))))
                            .at(0);
            out.push_back(rec.get(u"AdEvent").toString());
            lastAd = rec;
        }
        return out;
    }
    // The newest record seen by adEvents(); call that first, as nothing else fills this in.
    Value lastAd;
};

TEST_F(Providers, AdMobBannerPositions) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"TopLeft", 1},    {u"TopCenter", 2},  {u"TopRIght", 3},     {u"CenterLeft", 4},  {u"Center", 5},
        {u"CenterRIght", 6}, {u"BottomLeft", 7}, {u"BottomCenter", 8}, {u"BottomRIght", 9}, {u"TopRight", 8},
        {u"topleft", 8},    {u"", 8}};
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    config({entry(u"AdMob", u"Banner")});
    for (const auto& [alignment, position] : cases) {
        SCOPED_TRACE(toUtf8(alignment));
        // Checks the mapping by itself, then the value that reaches the extension as the second
        // argument of showBanner.
        EXPECT_EQ(AdMobAdsProvider::bannerPosition(alignment), position);
        Calls calls;
        ads().ShowBanner(alignment, calls.onFail());
        EXPECT_EQ(admob->lastArgs(u"showBanner").at(1).toInteger(), position);
        EXPECT_EQ(admob->lastArgs(u"showBanner").at(0).toText(), AdMobExtension::SMART_BANNER);
    }
}

TEST_F(Providers, AdMobReportsEachOutcomeAndFallsThroughOnFailure) {
    withAnalytics();
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    // The AdMob entry carries its own key, platform and provider id, so the record and the setKeys
    // call below can be traced back to it.
    config({entry(u"AdMob", u"Banner", u"ban-1", u"Android", u"11"), entry(u"Inneractive", u"Banner")});
    Calls calls;
    ads().ShowBanner(u"TopLeft", calls.onFail());
    runFor(200);
    // Leaving the application from a banner is what gets reported as a click.
    admob->emit(AdMobExtension::BANNER_LEAVE_APPLICATION);
    runFor(10);
    EXPECT_EQ(adEvents(), (std::vector<String>{u"Shown", u"Clicked"}));
    // adEvents() above left the "Clicked" record in lastAd.
    EXPECT_EQ(lastAd.get(u"AdsProviderID").toString(), u"11");
    EXPECT_EQ(lastAd.get(u"AdsProviderName").toString(), u"AdMob");
    EXPECT_EQ(lastAd.get(u"AdType").toString(), u"Banner");
    EXPECT_EQ(lastAd.get(u"Platform").toString(), u"Android");
    EXPECT_EQ(admob->lastArgs(u"setKeys").at(0).toText(), u"ban-1");

    admob->setOutcome(Outcome::Fail);
    ads().ShowBanner(u"TopLeft", calls.onFail());  // the rotation is at Inneractive now
    runFor(200);
    ads().ShowBanner(u"TopLeft", calls.onFail());  // AdMob fails, then Inneractive shows
    // Longer than the other waits, as two networks answer one after the other.
    runFor(400);
    // Once for the second request, where the rotation started, and once for the third, after AdMob
    // failed.
    EXPECT_EQ(inneractive->callCount(u"displayBanner"), 2u);
    auto events = adEvents();
    // The second request gives the first "Shown"; the third gives "Failed" from AdMob and "Shown"
    // from Inneractive.
    EXPECT_EQ(std::vector<String>(events.end() - 3, events.end()), (std::vector<String>{u"Shown", u"Failed", u"Shown"}));
    // The caller's fail callback stays unused as long as a later entry shows the ad.
    EXPECT_EQ(calls.fails, 0);
}

TEST_F(Providers, AdMobInterstitialAskedBeforeOneIsCachedIsShownWhenItArrives) {
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    config({entry(u"AdMob", u"Interstitial")});
    auto& provider = AdMobAdsProvider::Instance();
    Calls calls;
    // Nothing is cached yet, so the request only starts the caching and stays pending.
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    EXPECT_TRUE(provider.interstitialPending());
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 1u);
    EXPECT_EQ(admob->callCount(u"showInterstitial"), 0u);
    // The cached ad arrives after one answer delay and is shown without a second request.
    runFor(admob->answerAfterMs);
    EXPECT_EQ(admob->callCount(u"showInterstitial"), 1u);
    // A second answer delay brings the show's own answer, which ends the pending state; completion
    // waits for the dismissal.
    runFor(admob->answerAfterMs);
    EXPECT_FALSE(provider.interstitialPending());
    EXPECT_EQ(calls.completes, 0);
    runFor(admob->dismissAfterMs);
    EXPECT_EQ(calls.completes, 1);
    EXPECT_EQ(admob->callCount(u"cacheInterstitial"), 2u);  // the next one is cached
    // Gives the ad cached after the dismissal time to arrive.
    runFor(admob->answerAfterMs);
    // A later request finds one ready and shows it at once.
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    // Checked with no time passing, which separates this path from the pending one above.
    EXPECT_EQ(admob->callCount(u"showInterstitial"), 2u);
    EXPECT_EQ(calls.fails, 0);
}

TEST_F(Providers, WithoutTheAdMobExtensionAShowFailsAtOnce) {
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    config({entry(u"AdMob", u"Banner"), entry(u"Inneractive", u"Banner")});
    Calls calls;
    ads().ShowBanner(u"Center", calls.onFail());
    EXPECT_EQ(inneractive->callCount(u"displayBanner"), 1u);  // fell through at once
    // With a single entry there is nothing to fall through to, so the failures reach the caller.
    config({entry(u"AdMob", u"Banner")});
    ads().ShowBanner(u"Center", calls.onFail());
    EXPECT_EQ(calls.fails, 2);  // the hide, then the show
}

TEST_F(Providers, InneractiveBannersAndInterstitials) {
    withAnalytics();
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    auto admob = ScriptedAdNetwork::install(Network::AdMob);
    // Both networks are installed by now, as Inneractive is initialised while the entries are
    // read.
    config({entry(u"Inneractive", u"Banner", u"ia-b"), entry(u"AdMob", u"Banner"), entry(u"Inneractive", u"Interstitial", u"ia-i")});
    EXPECT_TRUE(InnerActiveAdsProvider::initialised());
    EXPECT_EQ(inneractive->callCount(u"init"), 1u);  // once, for two entries
    EXPECT_EQ(std::count(traced.begin(), traced.end(), String(u"Inneractive Initialized")), 1);

    // Only banners fail; interstitials of the same network keep working for the second half of the
    // test.
    inneractive->setOutcome(AdKind::Banner, Outcome::Fail);
    Calls calls;
    // An unknown alignment is accepted and becomes BOTTOM_CENTER.
    ads().ShowBanner(u"Somewhere", calls.onFail());
    auto args = inneractive->lastArgs(u"displayBanner");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].toText(), u"ia-b");
    EXPECT_EQ(args[1].toText(), u"BOTTOM_CENTER");
    EXPECT_EQ(args[2].toInteger(), 15);
    runFor(200);
    EXPECT_EQ(admob->callCount(u"showBanner"), 1u);  // the failure moved the waterfall on
    EXPECT_EQ(InnerActiveAdsProvider::bannerAlignment(u"CenterRIght"), u"CENTER_RIGHT");
    // The ordinary spelling is not recognised and takes the default, as with AdMob.
    EXPECT_EQ(InnerActiveAdsProvider::bannerAlignment(u"CenterRight"), u"BOTTOM_CENTER");

    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    EXPECT_EQ(inneractive->lastArgs(u"fetchInterstitial").at(0).toText(), u"ia-i");
    runFor(inneractive->answerAfterMs);
    EXPECT_EQ(inneractive->callCount(u"showInterstitial"), 1u);
    // Sent while the ad is on screen, before its dismissal.
    inneractive->emit(u"interstitialClicked");
    runFor(inneractive->dismissAfterMs);
    EXPECT_EQ(inneractive->callCount(u"showInterstitial"), 1u);
    EXPECT_EQ(calls.completes, 1);
    // The banner failure at Inneractive was absorbed by AdMob and does not count here.
    EXPECT_EQ(calls.fails, 0);
    auto events = adEvents();
    // The dismissal that followed the click added no record of its own.
    EXPECT_EQ(events.back(), u"Clicked");
}

TEST_F(Providers, UnsupportedInneractiveInitialisesLaterAndItsRequestsEndSilently) {
    Calls calls;
    config({entry(u"Inneractive", u"Banner")});
    EXPECT_FALSE(InnerActiveAdsProvider::initialised());
    ads().ShowBanner(u"TopLeft", calls.onFail());
    // Leaves plenty of time for a callback, so a zero count means that none came.
    runFor(3000);
    EXPECT_EQ(calls.fails, 0);  // the extension does nothing and calls nothing back
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    // Reading the entries again is what retries the initialisation, now that the network is
    // present.
    config({entry(u"Inneractive", u"Banner")});
    EXPECT_TRUE(InnerActiveAdsProvider::initialised());
    EXPECT_EQ(inneractive->callCount(u"init"), 1u);
}

TEST_F(Providers, VungleIsMadeOnTheFirstShowWithTheIdsGatheredSoFar) {
    withAnalytics();
    config({entry(u"Vungle", u"Interstitial", u"v1"), entry(u"Vungle", u"IncentivisedVideo", u"v2"),
            entry(u"Vungle", u"Interstitial", u"v1")});
    // The repeated v1 is kept once, in order of first appearance, and ids are gathered across ad
    // types.
    EXPECT_EQ(VungleAdsProvider::Instance().adUnitIDs(), (std::vector<String>{u"v1", u"v2"}));
    Calls calls;
    // Not on this device yet: both interstitial entries fail, and the request once.
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    // Two entries are tried, hence two traces below, but the caller hears of the failure once,
    // when the waterfall is exhausted.
    EXPECT_EQ(calls.fails, 1);
    EXPECT_FALSE(VungleAdsProvider::Instance().created());
    EXPECT_EQ(std::count(traced.begin(), traced.end(),
                         String(u"Vungle is not supported on this platform (not android or ios!)")),
              2);

    auto vungle = ScriptedAdNetwork::install(Network::Vungle);
    ads().ShowIncentivisedVideo(calls.onFail(), calls.onComplete());  // the next show tries again
    EXPECT_TRUE(VungleAdsProvider::Instance().created());
    // The ids gathered so far go to init as one comma-separated string.
    EXPECT_EQ(vungle->lastArgs(u"init").at(0).toText(), u"v1,v2");
    auto args = vungle->lastArgs(u"displayIncentivizedAd");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].toText(), u"tagtest01");
    EXPECT_TRUE(args[1].toBoolean());
    EXPECT_EQ(args[2].toText(), u"matchVideo");
    // Covers the start and the dismissal, so the video can complete.
    runFor(vungle->answerAfterMs + vungle->dismissAfterMs);
    EXPECT_EQ(calls.completes, 1);

    config({entry(u"Vungle", u"Interstitial", u"v3")});  // ids after the creation do not reach it
    EXPECT_EQ(vungle->callCount(u"init"), 1u);
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    EXPECT_EQ(vungle->lastArgs(u"displayAd").at(1).toText(), u"autoRotate");
    // Set while the previous interstitial is still on its way, so that one has yet to report its
    // start.
    vungle->setOutcome(Outcome::Fail);  // no ad available
    ads().ShowInterstitial(calls.onFail(), calls.onComplete());
    // One from the unsupported attempt and one from this request; the count runs through the whole
    // test.
    EXPECT_EQ(calls.fails, 2);
    runFor(2000);
    // The last interstitial's start arrives after the failure of the one asked later.
    EXPECT_EQ(adEvents(), (std::vector<String>{u"Failed", u"Failed", u"Shown", u"Failed", u"Shown"}));

    int hideFails = 0;
    // Hiding does not call its fail callback, which is checked here without letting time pass.
    VungleAdsProvider::Instance().HideAd([&hideFails] { ++hideFails; });
    EXPECT_EQ(hideFails, 0);
}

TEST_F(Providers, WithoutAnAnalyticsEngineAdsStillShowAndFallThrough) {
    // AdMob fails so that the fall-through is exercised as well as the show.
    auto admob = ScriptedAdNetwork::install(Network::AdMob, Outcome::Fail);
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    config({entry(u"AdMob", u"Banner"), entry(u"Inneractive", u"Banner")});
    Calls calls;
    ads().ShowBanner(u"TopLeft", calls.onFail());
    runFor(500);
    EXPECT_EQ(inneractive->callCount(u"displayBanner"), 1u);
    EXPECT_EQ(calls.fails, 0);
    // With no engine the outcomes are reported nowhere, and no request leaves the program.
    EXPECT_TRUE(ScriptedTransport::instance().requests().empty());
}

TEST_F(Providers, OneProviderServesOneRequestAtATime) {
    // A banner left unanswered on AdMob; an interstitial request then takes the provider over,
    // and the banner's late failure falls through within the interstitial waterfall.
    auto admob = ScriptedAdNetwork::install(Network::AdMob, Outcome::NeverAnswer);
    // Inneractive has an entry for interstitials only, so its fetchInterstitial call shows which
    // waterfall moved on.
    auto inneractive = ScriptedAdNetwork::install(Network::Inneractive);
    config({entry(u"AdMob", u"Banner"), entry(u"AdMob", u"Interstitial"), entry(u"Inneractive", u"Interstitial")});
    // Separate counters tell which of the two requests was called back.
    Calls banner, interstitial;
    ads().ShowBanner(u"TopLeft", banner.onFail());
    ads().ShowInterstitial(interstitial.onFail(), interstitial.onComplete());
    // AdMob gives no answers of its own here, so this event alone drives what follows.
    admob->emit(AdMobExtension::BANNER_FAILED_RECEIVE);
    runFor(10);
    // The banner's caller hears nothing, since its request has been replaced on the provider.
    EXPECT_EQ(banner.fails, 0);
    EXPECT_EQ(inneractive->callCount(u"fetchInterstitial"), 1u);
}

}  // namespace
}  // namespace analyticstest
