// The web-analytics tracker client against a local collector over real HTTP.
#include <cmath>
#include <limits>

#include "tests/extensions/ExtensionsFixture.hpp"
#include "tests/support/HttpPeer.hpp"
#include "tests/support/ScopedEnv.hpp"

namespace extensionstest {
namespace {

using testsupport::HttpPeer;
using testsupport::HttpPeerReply;

// A local HTTP peer answers GET /collect, so each test can count and inspect the hits that really
// went over a socket. Tests pass its address to the tracker themselves, because some need to start
// without one.
class Tracker : public ExtensionsTest {
protected:
    HttpPeer collector;
    void SetUp() override {
        ExtensionsTest::SetUp();
        collector.route("GET", "/collect", HttpPeerReply::text("ok"));
    }
};

TEST_F(Tracker, NotReadyWithoutACollectorOrAnAccount) {
    // A value set on the machine running the tests would count as a collector and make the tracker
    // ready, so the variable is removed for this scope.
    testsupport::ScopedEnv noEnv("LEXIQUILL_WEB_ANALYTICS_URL", nullptr);
    WebAnalyticsTracker tracker({}, u"UA-1", WebAnalyticsTracker::MODE_STANDALONE, false);
    EXPECT_FALSE(tracker.isReady());
    tracker.trackPageview(u"/home");
    WebAnalyticsTracker::setCollectorUrl(fromUtf8(collector.url("/collect")));
    // The same tracker turns ready once a URL is set, so the URL is looked up when asked for and
    // not fixed at construction.
    EXPECT_TRUE(tracker.isReady());
    EXPECT_FALSE(WebAnalyticsTracker({}, u"", u"standalone", false).isReady());
    // The condition is never true, so the loop runs to its limit and gives a stray request time to
    // arrive. The zero count then also shows that the earlier page view was not kept and sent
    // later.
    rt().runUntil([] { return false; }, 200, 200);
    EXPECT_EQ(collector.requestCount(), 0u);
}

TEST_F(Tracker, TheEnvironmentCanNameTheCollector) {
    testsupport::ScopedEnv env("LEXIQUILL_WEB_ANALYTICS_URL", collector.url("/collect").c_str());
    EXPECT_EQ(toUtf8(WebAnalyticsTracker::collectorUrl()), collector.url("/collect"));
    // A URL set in code wins over the environment, which still names the peer here.
    WebAnalyticsTracker::setCollectorUrl(u"http://127.0.0.1:1/other");
    EXPECT_EQ(WebAnalyticsTracker::collectorUrl(), u"http://127.0.0.1:1/other");
}

TEST_F(Tracker, PageViewsAndEventsReachTheCollectorEncoded) {
    WebAnalyticsTracker::setCollectorUrl(fromUtf8(collector.url("/collect")));
    // The space and the ampersand would break the query if sent raw. An unescaped "&x" would end
    // the account at "UA 1" and begin another parameter.
    WebAnalyticsTracker tracker({}, u"UA 1&x", WebAnalyticsTracker::MODE_STANDALONE, true);
    tracker.trackPageview(u"/writer?draft=1");
    // Waiting for the page view before sending the events fixes it as seen[0]. Sent together, the
    // three hits could arrive in any order.
    ASSERT_TRUE(rt().runUntil([&] { return collector.requestCount() >= 1; }, 1e9, 10000));
    tracker.trackEvent(u"Click", u"Click", u"ok button", 2.5);
    // An empty label and a NaN value stand for "not given". Both parameters must be left out of
    // the query, not sent empty, which is why their counts are checked below.
    tracker.trackEvent(u"AppClose", u"usage", u"", std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(rt().runUntil([&] { return collector.requestCount() >= 3; }, 1e9, 10000));

    auto seen = collector.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].param("account"), "UA 1&x");
    EXPECT_EQ(seen[0].param("kind"), "pageview");
    EXPECT_EQ(seen[0].param("page"), "/writer?draft=1");
    EXPECT_EQ(seen[0].param("client"), toUtf8(tracker.clientID()));
    // The two events, in whichever order the connections were served.
    int events = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].param("kind"), "event");
        if (seen[i].param("category") == "Click") {
            EXPECT_EQ(seen[i].param("label"), "ok button");
            EXPECT_EQ(seen[i].param("value"), "2.5");
            ++events;
        } else {
            EXPECT_EQ(seen[i].param("category"), "AppClose");
            EXPECT_EQ(seen[i].params.count("label"), 0u);
            EXPECT_EQ(seen[i].params.count("value"), 0u);
            ++events;
        }
    }
    EXPECT_EQ(events, 2);
}

TEST_F(Tracker, ALostHitIsDroppedQuietly) {
    recordUncaught();
    WebAnalyticsTracker::setCollectorUrl(fromUtf8(collector.url("/collect")));
    // The URL is taken first and the peer stopped afterwards, so the first hit goes to an address
    // where nobody listens. The second fails differently, on a URL that cannot be parsed.
    collector.stop();
    WebAnalyticsTracker tracker({}, u"UA-1", WebAnalyticsTracker::MODE_STANDALONE, true);
    tracker.trackPageview(u"/home");
    WebAnalyticsTracker::setCollectorUrl(u"not a url at all");
    tracker.trackPageview(u"/home");
    // Both failures arrive asynchronously, so the loop runs its full time before the checks.
    // Checking at once would pass without proving anything.
    rt().runUntil([] { return false; }, 2000, 2000);
    EXPECT_TRUE(uncaught.empty());
    // Failures are logged by the loader, without the query that carries the account.
    EXPECT_EQ(logCount(u"UA-1"), 0u);
    EXPECT_EQ(logCount(u"account="), 0u);
}

}  // namespace
}  // namespace extensionstest
