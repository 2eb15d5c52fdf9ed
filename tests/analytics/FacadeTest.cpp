// The analytics facade, the second engine over the web tracker, and the flow logger.
#include <algorithm>
#include <cmath>
#include <functional>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/GoogleAnalytics.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/extensions/WebAnalyticsTracker.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/system/NetworkInfo.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace analyticstest {
namespace {

using pimora::Analytics;
using pimora::DebugLogger;
using pimora::FlowLogger;
using pimora::GoogleAnalytics;
using pimora::IAnalytics;
using pimora::Vexlo;

// A second engine that records what reaches it.
class RecordingEngine : public IAnalytics {
public:
    // The label stays optional and the value a plain double, so a test can tell a missing label
    // from an empty one and see the NaN of a value that wasn't given.
    struct Event {
        String category, action;
        std::optional<String> label;
        double value;
    };
    // Does nothing, because readiness here is decided by the ready flag alone, which tests set
    // directly.
    void init(const String&, const Config*) override {}
    void trackPageview(const String& page) override { pages.push_back(page); }
    void trackEvent(const String& c, const String& a, const std::optional<String>& l, double v) override {
        events.push_back({c, a, l, v});
    }
    bool isReady() const override { return ready; }
    bool ready = true;
    std::vector<String> pages;
    std::vector<Event> events;
};

class Facade : public AnalyticsTest {
protected:
    // The base set-up runs first, then the service address is set before any test creates an
    // engine.
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The engines started here talk to no real service.
        Vexlo::setServiceUrl(u"http://analytics.test/API/");
        // Each request under this prefix gets a scripted failure. That is enough for the tests
        // that start a Vexlo, as they check only init, storage and the start time.
        ScriptedTransport::instance().scriptPrefix("http://analytics.test/", ScriptedReply::fail());
    }
};

TEST_F(Facade, HandsOutTheEngineOnlyOnceItsInitHasRun) {
    EXPECT_EQ(Analytics::pimoraAnalytics(), nullptr);
    EXPECT_FALSE(Analytics::isReady());
    // NaN marks that no start time has been stored, which keeps it apart from a valid start at 0.
    EXPECT_TRUE(std::isnan(Analytics::applicationStartTime()));
    auto engine = Vexlo::create();
    // The engine is stored before its init, and the getter answers null until init has run. No
    // second store is needed afterwards: the same object simply becomes visible.
    Analytics::pimoraAnalytics(engine);
    EXPECT_EQ(Analytics::pimoraAnalytics(), nullptr);
    engine->init(u"token");
    EXPECT_EQ(Analytics::pimoraAnalytics(), engine);
}

// The holder has a slot and a getter of its own. Starting only its data provider must not make it
// appear as the main engine.
TEST_F(Facade, TheHolderEngineIsNeverHandedOut) {
    auto holder = Vexlo::create();
    holder->initDataProvider();
    Analytics::pimoraAnalyticsANE(holder);
    EXPECT_EQ(Analytics::pimoraAnalyticsANE(), holder);
    EXPECT_EQ(Analytics::pimoraAnalytics(), nullptr);
    EXPECT_TRUE(std::isnan(Analytics::applicationStartTime()));  // the holder sets no start time
}

// The second engine is stored at 100 ms and the Vexlo at 300 ms; the later store leaves the 100 in
// place.
TEST_F(Facade, TheStartTimeIsTheFirstStoreOfEitherEngine) {
    rt().advance(100);
    Analytics::analyticsEngine(std::make_shared<RecordingEngine>());
    EXPECT_EQ(Analytics::applicationStartTime(), 100);
    rt().advance(200);
    auto engine = Vexlo::create();
    engine->init(u"t");
    Analytics::pimoraAnalytics(engine);
    EXPECT_EQ(Analytics::applicationStartTime(), 100);
}

TEST_F(Facade, TrackingWithoutAReadySecondEngineRaisesAndUsageReportsNothing) {
    auto second = std::make_shared<RecordingEngine>();
    second->ready = false;
    // The first pass runs with no second engine stored, the second with one that is stored but not
    // ready. Both must behave alike.
    for (bool stored : {false, true}) {
        if (stored) Analytics::analyticsEngine(second);
        EXPECT_FALSE(Analytics::isReady());
        try {
            // Reaching the line after this call means nothing was raised, hence the explicit
            // failure. The catch is used so that the message can be compared, which EXPECT_THROW
            // can't do.
            Analytics::trackEvent(u"c", u"a");
            ADD_FAILURE() << "trackEvent did not raise";
        } catch (const Error& e) {
            EXPECT_EQ(e.message, Analytics::NOT_INITIATED);
        }
        EXPECT_THROW(Analytics::trackPageview(u"/p"), Error);
        // Unlike the two tracking calls, the usage report gives up quietly when there is no ready
        // engine.
        EXPECT_NO_THROW(Analytics::reportApplicationUsage());
    }
    EXPECT_TRUE(second->events.empty());
    EXPECT_TRUE(second->pages.empty());
}

TEST_F(Facade, AReadySecondEngineGetsEventsUnchangedAndTheUsageTime) {
    auto second = std::make_shared<RecordingEngine>();
    // Stored at virtual time 0, which becomes the start time that the usage report measures from.
    Analytics::analyticsEngine(second);  // start time 0
    ASSERT_TRUE(Analytics::isReady());
    // The value is left out and must reach the engine as NaN, not as 0.
    Analytics::trackEvent(pimora::AnalyticsEnum::CLICK, pimora::AnalyticsEnum::CLICK, u"ok");
    Analytics::trackPageview(u"/writer");
    rt().advance(1500);
    Analytics::reportApplicationUsage();
    // An ASSERT, because the lines below index both events.
    ASSERT_EQ(second->events.size(), 2u);
    EXPECT_EQ(second->events[0].label, std::optional<String>(u"ok"));
    EXPECT_TRUE(std::isnan(second->events[0].value));
    EXPECT_EQ(second->events[1].category, u"AppClose");
    EXPECT_EQ(second->events[1].action, u"usage time in seconds");
    EXPECT_FALSE(second->events[1].label.has_value());
    // Usage is given in seconds: 1500 ms since the start at 0 makes 1.5, with the fraction kept.
    EXPECT_EQ(second->events[1].value, 1.5);
    EXPECT_EQ(second->pages, std::vector<String>{u"/writer"});
}

// Addresses are compared, so returning a fresh or copied logger on each call would fail.
TEST_F(Facade, TheFlowLoggerIsOneObject) { EXPECT_EQ(&Analytics::logger(), &Analytics::logger()); }

// Before init, asking for the tracker raises, while the tracking calls return without effect. An
// init with a null configuration raises a TypeError.
TEST_F(Facade, TheSecondEngineRefusesBeforeInitAndDoesNothing) {
    GoogleAnalytics ga;
    EXPECT_FALSE(ga.isReady());
    try {
        ga.tracker();
        ADD_FAILURE() << "tracker() did not raise";
    } catch (const Error& e) {
        EXPECT_EQ(e.message, GoogleAnalytics::NOT_INITIALIZED);
    }
    EXPECT_NO_THROW(ga.trackEvent(u"c", u"a"));
    EXPECT_NO_THROW(ga.trackPageview(u"/p"));
    EXPECT_THROW(ga.init(u"UA-1", nullptr), TypeError);
    EXPECT_EQ(ga.qualifiedClassName(), u"analyticsSolutions.engines::GoogleAnalytics");
}

TEST_F(Facade, TheSecondEngineSendsThroughTheTrackerAndNeverLogsItsId) {
    // Facade's SetUp has already used the scripted transport, so it must be dropped before the
    // first request or the hit would never reach the collector.
    platform::ProcessState::drop<platform::ScriptedTransport>();  // real HTTP from here on
    testsupport::HttpPeer collector;
    collector.route("GET", "/collect", testsupport::HttpPeerReply::text("ok"));
    // Set before init, so that the tracker already has the local address when the event is sent.
    WebAnalyticsTracker::setCollectorUrl(fromUtf8(collector.url("/collect")));
    auto ga = std::make_shared<GoogleAnalytics>();
    IAnalytics::Config config;
    config.debug = false;
    ga->init(u"UA-777-SECRET", &config);
    ASSERT_TRUE(ga->isReady());
    EXPECT_EQ(ga->tracker().mode(), WebAnalyticsTracker::MODE_STANDALONE);
    Analytics::analyticsEngine(ga);
    ASSERT_TRUE(Analytics::isReady());
    Analytics::trackEvent(u"TUTORIAL_EVENT", u"TutorialStart", u"lesson 1");
    // The hit travels over real HTTP, so the test must keep the runtime going until the collector
    // has it.
    ASSERT_TRUE(runUntil([&] { return collector.requestCount() >= 1; }));
    auto hit = collector.requests().at(0);
    EXPECT_EQ(hit.param("account"), "UA-777-SECRET");
    EXPECT_EQ(hit.param("category"), "TUTORIAL_EVENT");
    EXPECT_EQ(hit.param("label"), "lesson 1");

    // The whole line is compared, so it must end right after "ID" with no value following, and it
    // must appear exactly once.
    EXPECT_EQ(std::count(loggerLines.begin(), loggerLines.end(),
                         String(u">> info | [analyticsSolutions.engines::GoogleAnalytics] : Started google analytics with ID")),
              1);
    // Searches all captured lines for the account, to catch a leak from other messages as well.
    EXPECT_EQ(linesWith(u"UA-777-SECRET"), 0u);
}

// --- the flow logger

// The record text of the flow logger's one line for this action, or nullopt without one.
std::optional<String> flowRecord(StringView action) {
    // The action is matched together with its quotes, so an action whose name merely begins with
    // the same letters isn't taken for it.
    const String prefix = u"[FlowLogger] >> [action]: \"" + String(action) + u"\" [data]: \"";
    for (const String& line : split(DebugLogger::extractCurrentLog(), u"\n")) {
        if (!startsWith(line, prefix) || !endsWith(line, u"\"")) continue;
        // Cuts off the prefix and the closing quote. A line that is 3 characters longer than the
        // prefix yields 2 characters, such as {}.
        return line.substr(prefix.size(), line.size() - prefix.size() - 1);
    }
    return std::nullopt;
}

// The "name:value" pairs of a record text, in any order.
std::vector<String> pairsOf(const String& record) {
    // An empty record has no pairs, so it returns before the split and compares equal to an empty
    // expected list.
    if (record == u"{}") return {};
    // Drops the braces and splits at comma and space, so "{A:1, B:2}" gives "A:1" and "B:2". A
    // value containing that separator would be torn apart, so the test data must avoid it.
    std::vector<String> pairs = split(record.substr(1, record.size() - 2), u", ");
    // Sorting makes the comparison independent of member order; the expected pairs are sorted the
    // same way.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TEST_F(Facade, TheFlowLoggerMirrorsEachEventAsOneReadableLine) {
    // Supplies the hardware address that the Users case expects in HardwareID.
    NetworkInfo::setInterfacesForTests(std::vector<NetworkInterface>{iface(u"wlan0", u"AA-BB-CC-00-11-22")});
    struct Case {
        const char16_t* action;
        std::function<void(FlowLogger&)> report;
        std::vector<String> pairs;
    };
    // Which empty arguments survive depends on the action: Screens and Events keep them as
    // "name:", while Applications, Tutorials, Socials and Users leave them out, down to {} when
    // nothing is given. Coordinates lose their fraction, 10.6 becoming 10.
    const Case cases[] = {
        {u"Clicks", [](FlowLogger& f) { f.click(u"ok", u"Click", 10.6, 20.2, u"Main"); },
         {u"ButtonID:ok", u"XCoord:10", u"YCoord:20", u"ButtonState:Click", u"ScreenID:Main"}},
        {u"Screens", [](FlowLogger& f) { f.screen(u"A", u"B", u""); },
         {u"TargetScreenID:B", u"SourceScreenID:A", u"SourceVisitTimeSecs:"}},
        {u"Events", [](FlowLogger& f) { f.customEvent(u"LangChange", u"from", u"es", u""); },
         {u"Category:LangChange", u"Action:from", u"Label:es", u"Value:"}},
        {u"Applications", [](FlowLogger& f) { f.application(u"", u"", u"", u"", u"", u"", u"", u"", u"", u""); }, {}},
        {u"Tutorials", [](FlowLogger& f) { f.tutorial(u"1", u"", u"TutorialQuit"); },
         {u"LessonID:1", u"EventType:TutorialQuit"}},
        {u"Socials", [](FlowLogger& f) { f.social(u"facebook", u"42", u"Invite", u"", u"x"); },
         {u"SocialNwType:facebook", u"SocialNwID:42", u"EventType:Invite", u"Param2:x"}},
        {u"Users", [](FlowLogger& f) { f.user(u"Ann", u"Lee", u"", u"", u"f"); },
         {u"HardwareID:AA-BB-CC-00-11-22", u"FirstName:Ann", u"LastName:Lee", u"Gender:f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.action));
        // Every case uses the same logger and log, so the log is reset first; caching is switched
        // on after that and before the report.
        DebugLogger::resetForTests();
        DebugLogger::CACHE_LOG = true;
        c.report(Analytics::logger());
        std::optional<String> record = flowRecord(c.action);
        ASSERT_TRUE(record.has_value()) << toUtf8(DebugLogger::extractCurrentLog());
        ASSERT_TRUE(startsWith(*record, u"{") && endsWith(*record, u"}"));
        // The table is const, so a copy is sorted.
        std::vector<String> expected = c.pairs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pairsOf(*record), expected) << toUtf8(*record);
    }
}

TEST_F(Facade, TheFlowLoggerIsSilentWhileTheDebugLogIsOff) {
    DebugLogger::CACHE_LOG = false;
    FlowLogger& flow = Analytics::logger();
    flow.click(u"ok", u"Click", 1, 2, u"Main");
    flow.user(u"Ann", u"Lee", u"", u"", u"");
    // Turning the log on afterwards must not bring out the two earlier reports, and trackEvent
    // writes no line even while the log is on, so the log stays empty.
    DebugLogger::CACHE_LOG = true;
    flow.trackEvent(u"c", u"a");
    EXPECT_EQ(DebugLogger::extractCurrentLog(), u"");
}

}  // namespace
}  // namespace analyticstest
