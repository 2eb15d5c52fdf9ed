/*
 * Drives the ads code with fake managers that log every request and send events on demand. A test
 * submits a manager, submits ads for a screen and starts a banner or interstitial pass; the
 * manager then plays the network by reporting ready or closed, or stays silent until the virtual
 * clock ends the wait. Results are read from the shared log and from a counter of completion
 * calls. The manager has to be submitted before its ads, because an unknown manager ID raises an
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pimora/guiModule/ads/AdData.hpp"
#include "pimora/guiModule/ads/IMonetization.hpp"
#include "pimora/guiModule/ads/InterstitialEvent.hpp"
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsData.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsTypes.hpp"
#include "platform/core/Error.hpp"
#include "tests/screens/ScreensFixture.hpp"

namespace screenstest {
namespace {

using namespace pimora;
using platform::String;

// Entries read "manager:call argument", for example "m:showBanner top". All managers write here,
// so the order between them is visible too.
std::vector<std::string> g_log;

// A scripted ads manager: it records every call; clearAll reports at once or when told.
class FakeManager : public IMonetization {
public:
    explicit FakeManager(String id, bool reportAtOnce = true) : m_id(std::move(id)), m_atOnce(reportAtOnce) {}
    String monetizationID() const override { return m_id; }
    String adNetworkID() const override { return u"fake"; }
    void init() override { note("init"); }
    void initBanner(const AdData& d) override { note("initBanner " + platform::toUtf8(d.adID)); }
    void showBanner(const String& id) override { note("showBanner " + platform::toUtf8(id)); }
    void initInterstitial(const AdData& d) override { note("initInterstitial " + platform::toUtf8(d.adID)); }
    bool showInterstitial(const String& id) override {
        note("showInterstitial " + platform::toUtf8(id));
        return true;
    }
    void hideInterstitial(const String& id) override { note("hideInterstitial " + platform::toUtf8(id)); }
    void hideBanner(const String& id) override { note("hideBanner " + platform::toUtf8(id)); }
    // Either calls back before returning or parks the callback, so tests can cover both a reply
    // inside the call and a late one in an order they choose.
    void clearAll(std::function<void(const String&)> cb) override {
        note("clearAll");
        if (m_atOnce)
            cb(m_id);
        else
            pendingReport = std::move(cb);
    }
    void destoryMonitization() override {}

    // Sends the event under this manager's own ID; the ad key tells which interstitial is meant.
    void ready(const String& key) { dispatch<InterstitialEvent>(key, m_id, InterstitialEvent::INTERSTITIAL_EVENT_READY); }
    void closed(const String& key) { dispatch<InterstitialEvent>(key, m_id, InterstitialEvent::INTERSTITIAL_EVENT_CLOSE); }
    // Empty until clearAll has run on a manager built with reportAtOnce false; calling it earlier
    // would throw std::bad_function_call.
    std::function<void(const String&)> pendingReport;

private:
    void note(const std::string& what) { g_log.push_back(platform::toUtf8(m_id) + ":" + what); }
    String m_id;
    bool m_atOnce;
};

class ScreenAdsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        g_log.clear();
    }
    // Submitting also calls init on the manager, so the log starts with that entry; tests that
    // compare the whole log clear it first or expect it.
    std::shared_ptr<FakeManager> submit(const String& id, bool atOnce = true) {
        auto m = std::make_shared<FakeManager>(id, atOnce);
        PimoraAdsManager::submitManager(m);
        return m;
    }
    // Hides the fixture's function of the same name and, unlike it, returns the full message
    // without cutting off a trailing " {...}".
    static std::string messageOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::Error& e) {
            return platform::toUtf8(e.message);
        }
        return "<no error>";
    }
    ScreenAdsManager& ads() { return ScreenAdsManager::Instance(); }
    int done = 0;
    // Counts calls instead of setting a flag, so a completion reported twice shows as 2. It
    // captures the fixture and must not be called after the test ends.
    std::function<void()> onDone = [this] { ++done; };
};

TEST_F(ScreenAdsTest, ManagersAreKeyedByTheirIdAndInitedOnce) {
    auto m = submit(u"m1");
    EXPECT_EQ(PimoraAdsManager::getManager(u"m1"), m);
    EXPECT_EQ(PimoraAdsManager::getManager(u"m2"), nullptr);
    EXPECT_EQ(g_log, std::vector<std::string>{"m1:init"});
    // A second manager with the same ID takes the first one's place and gets its own init, hence
    // two equal "m1:init" entries.
    auto replacement = submit(u"m1");
    EXPECT_EQ(PimoraAdsManager::getManager(u"m1"), replacement);
    PimoraAdsManager::showBanner(u"m1", u"b");
    PimoraAdsManager::hideBanner(u"m1", u"b");
    EXPECT_EQ(g_log, (std::vector<std::string>{"m1:init", "m1:init", "m1:showBanner b", "m1:hideBanner b"}));
    // Each of these calls looks up the manager first, so the unknown ID x gives the same message
    // whatever the call was meant to do.
    for (auto call : std::vector<std::function<void()>>{
             [] { PimoraAdsManager::submitBanner(u"x", AdData(u"k")); },
             [] { PimoraAdsManager::showBanner(u"x", u"k"); }, [] { PimoraAdsManager::hideBanner(u"x", u"k"); },
             [] { PimoraAdsManager::submitInterstitial(u"x", AdData(u"k")); },
             [] { PimoraAdsManager::showInterstitial(u"x", u"k", platform::Listener([](platform::Event&) {})); },
             [] { PimoraAdsManager::hideInterstitial(u"x", u"k"); }})
        EXPECT_EQ(messageOf(call), "The Ad manager x not found, you need to submit it first");
}

TEST_F(ScreenAdsTest, ClearAllAdsWithoutManagersCallsBackOnceAtOnce) {
    PimoraAdsManager::clearAllAds(onDone);
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenAdsTest, ClearAllAdsWaitsForEveryManagerInAnyOrder) {
    auto a = submit(u"a", false);
    auto b = submit(u"b", false);
    PimoraAdsManager::clearAllAds(onDone);
    EXPECT_EQ(done, 0);
    b->pendingReport(u"b");
    EXPECT_EQ(done, 0);
    a->pendingReport(u"stranger");  // an ID not in the list completes nothing
    EXPECT_EQ(done, 0);
    a->pendingReport(u"a");
    EXPECT_EQ(done, 1);
    // A manager that reports inside its clearAll is handled the same way.
    auto c = submit(u"c", true);
    // This pass parks fresh callbacks in a and b, while c reports before clearAllAds has returned.
    // That early report must not finish the pass: done goes from 1 to 2 only after a and b have
    // answered.
    PimoraAdsManager::clearAllAds(onDone);
    a->pendingReport(u"a");
    b->pendingReport(u"b");
    EXPECT_EQ(done, 2);
}

TEST_F(ScreenAdsTest, InterstitialsInitialisedReportTheirEnd) {
    submit(u"m");
    PimoraAdsManager::initItemsComplete(onDone);
    PimoraAdsManager::submitInterstitial(u"m", AdData(u"i1"));
    PimoraAdsManager::submitInterstitial(u"m", AdData(u"i2"));
    // This key was never submitted. If it counted, it and i1 would make two and end the wait too
    // early; done must stay 0 until i2 arrives.
    PimoraAdsManager::initItemComplete(u"other");
    PimoraAdsManager::initItemComplete(u"i1");
    EXPECT_EQ(done, 0);
    PimoraAdsManager::initItemComplete(u"i2");
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenAdsTest, SubmittingAScreenAdChecksInOrder) {
    submit(u"m");
    EXPECT_EQ(messageOf([&] { ads().submitAd(u"", u"k", std::any(1), u"m", ScreenAdsTypes::BANNER); }),
              "Submit ad with ScreenManager");
    // A record belongs to one screen, here "menu", and refuses calls made for any other ID.
    auto record = ScreenAdsData::create(u"menu");
    EXPECT_EQ(messageOf([&] { record->submitAd(u"writer", u"k", std::any(1), u"m", ScreenAdsTypes::BANNER); }),
              "writer is not initialize, submit ad using ScreenManager");
    EXPECT_EQ(messageOf([&] { ads().submitAd(u"s", u"", std::any(1), u"m", ScreenAdsTypes::BANNER); }),
              "adKey cannot be empty");
    EXPECT_EQ(messageOf([&] { ads().submitAd(u"s", u"k", std::any(), u"m", ScreenAdsTypes::BANNER); }),
              "adData cannot be empty");
    EXPECT_EQ(messageOf([&] { ads().submitAd(u"s", u"k", std::any(1), u"none", ScreenAdsTypes::BANNER); }),
              "Submit monetization manager first. ScreenManager.Instance.submitManager");
    EXPECT_EQ(messageOf([&] { ads().submitAd(u"s", u"k", std::any(1), u"m", u"popunder"); }),
              "popunder is not recognize as type of ScreenAdsTypes");
    EXPECT_EQ(messageOf([&] { record->showInnerScreenAds(u"other"); }),
              "other is not initialize, submit ad using ScreenManager");
    EXPECT_EQ(messageOf([&] { record->showInterstitialScreenAds(u"other", nullptr); }),
              "other is not initialize, submit ad using ScreenManager");
}

TEST_F(ScreenAdsTest, BannersAreSubmittedThenShownAndALaterKeyReplaces) {
    submit(u"m");
    g_log.clear();
    ads().submitAd(u"s", u"top", std::any(1), u"m", ScreenAdsTypes::BANNER);
    ads().submitAd(u"s", u"bottom", std::any(2), u"m", ScreenAdsTypes::BANNER);
    // Reusing the key "top" replaces its data but keeps its place: the list still has 2 entries,
    // the first now holds 3, and "top" is still shown before "bottom".
    ads().submitAd(u"s", u"top", std::any(3), u"m", ScreenAdsTypes::BANNER);
    EXPECT_EQ(std::any_cast<int>(ads().record(u"s")->banners()[0].data), 3);
    EXPECT_EQ(ScreenAdsData::countKeys(ads().record(u"s")->banners()), 2u);
    // Each banner is initialised and shown before the next one starts. The call after this one
    // names a screen without a record and adds nothing to the log.
    ads().showInnerScreenAds(u"s");
    ads().showInnerScreenAds(u"no-record");
    EXPECT_EQ(g_log, (std::vector<std::string>{"m:initBanner top", "m:showBanner top", "m:initBanner bottom",
                                               "m:showBanner bottom"}));
}

TEST_F(ScreenAdsTest, APassWithoutInterstitialsCallsBackAtOnce) {
    submit(u"m");
    ads().showInterstitialScreenAds(u"nothing", onDone);
    EXPECT_EQ(done, 1);
    ads().submitAd(u"s", u"top", std::any(1), u"m", ScreenAdsTypes::BANNER);
    // The screen has a record this time, but only a banner in it, so there is nothing to wait for
    // and the callback still comes at once.
    ads().showInterstitialScreenAds(u"s", onDone);
    EXPECT_EQ(done, 2);
}

TEST_F(ScreenAdsTest, AnInterstitialShownAndClosedLateEndsThePassAtTheClose) {
    auto m = submit(u"m");
    g_log.clear();
    ads().submitAd(u"s", u"int", std::any(1), u"m", ScreenAdsTypes::INTERSTITIAL);
    ads().showInterstitialScreenAds(u"s", onDone);
    // Starting the pass only initialises the interstitial; showing it waits for the ready event.
    EXPECT_EQ(g_log, std::vector<std::string>{"m:initInterstitial int"});
    advance(500);
    m->ready(u"int");
    EXPECT_EQ(g_log.back(), "m:showInterstitial int");
    // Far beyond the default wait of 3000, so a wait still running would have ended the pass here
    // and made done 1.
    advance(10000);  // the wait was cancelled by the ready event
    EXPECT_EQ(done, 0);
    m->closed(u"int");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g_log.back(), "m:hideInterstitial int");
    EXPECT_EQ(ads().record(u"s")->waitCount(), 0u);
    m->closed(u"int");  // once is enough
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenAdsTest, AnInterstitialNotReadyInTimeIsGivenUpAndHidden) {
    auto m = submit(u"m");
    // Must be set before the pass starts its wait. The two steps below, 999 and then 1, pin the
    // end to exactly 1000.
    ads().waitingTimeForAd = 1000;
    ads().submitAd(u"s", u"int", std::any(1), u"m", ScreenAdsTypes::INTERSTITIAL);
    ads().showInterstitialScreenAds(u"s", onDone);
    advance(999);
    EXPECT_EQ(done, 0);
    advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g_log.back(), "m:hideInterstitial int");
    // A late ready still shows it; its close then changes nothing.
    m->ready(u"int");
    EXPECT_EQ(g_log.back(), "m:showInterstitial int");
    m->closed(u"int");
    EXPECT_EQ(done, 1);
    // The pass had already let go of this ad, so the close adds neither a second callback nor
    // another hide.
    EXPECT_EQ(g_log.back(), "m:showInterstitial int");
}

TEST_F(ScreenAdsTest, TheFirstReadyEndsListeningOnItsManager) {
    auto m = submit(u"m");
    ads().submitAd(u"s", u"one", std::any(1), u"m", ScreenAdsTypes::INTERSTITIAL);
    ads().submitAd(u"s", u"two", std::any(2), u"m", ScreenAdsTypes::INTERSTITIAL);
    ads().showInterstitialScreenAds(u"s", onDone);
    // One ready event ends the listening for the whole manager, so "two" can no longer be shown;
    // it leaves the pass only through its own wait.
    m->ready(u"one");
    g_log.clear();
    m->ready(u"two");  // no longer heard
    EXPECT_TRUE(g_log.empty());
    m->closed(u"one");
    EXPECT_EQ(done, 0);  // "two" still waits
    // No virtual time has passed since the pass began, so this is the full default wait for "two".
    advance(3000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g_log.back(), "m:hideInterstitial two");
}

TEST_F(ScreenAdsTest, InterstitialsOfTwoManagersEndThePassWhenBothAreDone) {
    auto a = submit(u"a");
    auto b = submit(u"b");
    ads().submitAd(u"s", u"ia", std::any(1), u"a", ScreenAdsTypes::INTERSTITIAL);
    ads().submitAd(u"s", u"ib", std::any(1), u"b", ScreenAdsTypes::INTERSTITIAL);
    ads().showInterstitialScreenAds(u"s", onDone);
    // Listening is kept per manager, so b's ready does not stop a from being heard. The pass then
    // has two ads to finish: a's close leaves one, and b's close ends it.
    b->ready(u"ib");
    a->ready(u"ia");
    a->closed(u"ia");
    EXPECT_EQ(done, 0);
    b->closed(u"ib");
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenAdsTest, TheInstanceIsOneAndItsWaitDefaultsTo3000) {
    EXPECT_EQ(&ScreenAdsManager::Instance(), &ScreenAdsManager::Instance());
    // Another test sets this to 1000 on the same single instance, so the default holds here only
    // because the fixture restores it.
    EXPECT_EQ(ScreenAdsManager::Instance().waitingTimeForAd, 3000u);
    InterstitialEvent e(u"k", u"m", InterstitialEvent::INTERSTITIAL_EVENT_READY, std::any(7));
    // The copy must keep the key, the manager ID, the event type and the attached data, which
    // any_cast reads back as the int 7.
    auto copy = std::static_pointer_cast<InterstitialEvent>(e.clone());
    EXPECT_EQ(copy->interstitialKey(), u"k");
    EXPECT_EQ(copy->interstitialMonetizationID(), u"m");
    EXPECT_EQ(std::any_cast<int>(copy->interstitialData()), 7);
    EXPECT_EQ(copy->type(), u"INTERSTITIAL_EVENT_READY");
}

}  // namespace
}  // namespace screenstest
