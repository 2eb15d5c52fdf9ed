// The engine against a peer that fails, answers garbage, is slow or is down: retries as the
// protocol has them, defaults, the endless server-time wait with a bounded queue, nothing
// thrown, and no token in any line that anything logs.
#include <algorithm>

#include "pimora/log/debug/DebugLogger.hpp"
#include "platform/core/Number.hpp"
#include "tests/analytics/EngineFixture.hpp"

namespace analyticstest {
namespace {

using pimora::Vexlo;
using testsupport::HttpPeerReply;

// Matched as part of a printed line, so a prefix before it does no harm.
constexpr char16_t kUnableConfig[] = u"unable to fetch config from server. using default configuration.";

// The click has to wait for a server time. After three 503 answers the defaults come into force,
// and the 77 from GetSrvTime then completes them and lets the click go.
TEST_F(EngineRun, AFailingConfigurationIsTriedThreeTimesThenTheDefaultsServe) {
    peer.setConfigReply(HttpPeerReply::text("busy", 503));
    peer.setServerTime(77);
    start();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(waitFor("Clicks"));
    EXPECT_EQ(peer.count("GetGameConfig"), 3u);
    // A lower bound, because more than one poll may go out before an answer is handled.
    EXPECT_GE(peer.count("GetSrvTime"), 1u);
    EXPECT_EQ(printedWith(kUnableConfig), 1u);
    const auto& c = *engine->configuration();
    EXPECT_TRUE(c.ClicksReportsEnabled && c.ScreensReportsEnabled && c.DevicesInforeportsEnabled);
    EXPECT_EQ(c.PingIntervalSecs, 10);
    EXPECT_EQ(c.CurrentServerTimeStamp, 77);
}

TEST_F(EngineRun, AConfigurationThatIsNotJsonOrIsNullServesTheDefaults) {
    // The first body cannot be parsed at all; the second is valid JSON but holds no settings. Both
    // must end in the same defaults.
    for (const char* reply : {"<html>oops</html>", "null"}) {
        SCOPED_TRACE(reply);
        printed.clear();
        peer.setConfigJson(reply);
        peer.setServerTime(5);
        // The peer counts on across both passes, so the requests of this pass are taken as a
        // difference.
        const size_t before = peer.count("GetGameConfig");
        start();
        ASSERT_TRUE(waitPurged());
        EXPECT_EQ(peer.count("GetGameConfig") - before, 1u);  // an answer is not retried
        size_t caught = 0;
        for (const String& line : printed) caught += startsWith(line, u"[Pimora Analytics] >>ERROR: Cought an error during config process:");
        EXPECT_EQ(caught, 1u);
        EXPECT_EQ(printedWith(kUnableConfig), 1u);
        EXPECT_TRUE(engine->configuration()->ClicksReportsEnabled);
        // Clears the first pass from the debug log, then switches caching on again for the next
        // one.
        pimora::DebugLogger::resetForTests();
        pimora::DebugLogger::CACHE_LOG = true;
    }
}

// Each of the three attempts is cut off at 1000 ms, before the answer is due at 1600 ms. The wait
// gets 20 seconds because the attempts follow one another.
TEST_F(EngineRun, ASlowConfigurationTimesOutAttemptByAttempt) {
    HttpPeerReply slow = HttpPeerReply::text(peers::AnalyticsPeer::defaultConfigJson());
    slow.stallMs = 1600;  // past the 1000 ms the engine gives each attempt
    peer.setConfigReply(slow);
    peer.setServerTime(9);
    start();
    ASSERT_TRUE(runUntil([&] { return engine->isPurged(); }, 20000));
    EXPECT_EQ(peer.count("GetGameConfig"), 3u);
    EXPECT_EQ(printedWith(kUnableConfig), 1u);
}

// Of 1005 clicks, 5 are reported as dropped and the other 1000 stay queued. Five more virtual
// seconds must neither end the wait for a server time nor change the queue.
TEST_F(EngineRun, WithTheServiceDownRecordsWaitInABoundedQueueAndNothingIsThrown) {
    // Switched on before the peer stops, so that an error during start is caught as well.
    recordUncaught();
    peer.stop();
    start();
    for (int i = 0; i < 1005; ++i) engine->click(u"b" + Number::toString(i), u"Click", 0, 0, u"Main");
    EXPECT_EQ(engine->queueLength(), Vexlo::MAX_QUEUED);
    EXPECT_EQ(printedWith(u"the oldest was dropped"), 5u);
    runFor(5000);
    EXPECT_TRUE(engine->waitingForServerTime());
    EXPECT_FALSE(engine->isPurged());
    EXPECT_EQ(engine->queueLength(), Vexlo::MAX_QUEUED);
    EXPECT_EQ(printedWith(kUnableConfig), 1u);
    EXPECT_GE(linesWith(u"unable to get server Time"), 1u);
    EXPECT_TRUE(uncaught.empty());
}

TEST_F(EngineRun, AServerTimeThatCannotBeReadKeepsTheWaitGoing) {
    // Two kinds of bad answer are tried in turn: text that is not JSON, then JSON whose time is no
    // number. After both, a good answer must still end the wait.
    peer.setTimeReply(HttpPeerReply::text("{time: not json"));
    start();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(runUntil([&] { return linesWith(u"ERROR: Cought an error during get server Time process:") > 0; }));
    EXPECT_GE(linesWith(u"unable to get server Time"), 1u);
    peer.setTimeReply(HttpPeerReply::text(R"({"time":"not a number"})"));
    const size_t polls = peer.count("GetSrvTime");
    // Two more polls are awaited because the first may be answered just as the reply changes; the
    // second shows that polling went on.
    ASSERT_TRUE(runUntil([&] { return peer.count("GetSrvTime") >= polls + 2; }));
    EXPECT_FALSE(engine->isPurged());
    peer.setServerTime(31337);
    ASSERT_TRUE(waitFor("Clicks"));
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 31337);
}

TEST_F(EngineRun, OverlappingSlowPollsReleaseTheQueueOnceAndLateAnswersChangeNothing) {
    // Each poll answers the peer's clock at its arrival, 2500 ms later: several are in flight.
    peer.setConfigJson(R"({"ClicksReportsEnabled":true,"ScreensReportsEnabled":true})");
    start();
    engine->click(u"a", u"Click", 0, 0, u"Main");
    engine->screen(u"x", u"y", u"1");
    // Hold the polls until a few overlap, then let them all answer with increasing times.
    peer.setTimeReply(HttpPeerReply{503, "", "text/plain", {}, 1500});
    ASSERT_TRUE(runUntil([&] { return peer.count("GetSrvTime") >= 3; }));
    peer.setServerTime(-1);  // from now on: the peer's wall clock at each arrival
    ASSERT_TRUE(waitFor("Clicks") && waitFor("Screens"));
    // Taken once the queue is released. Polls still under way would bring other times, so an
    // unchanged value later shows that they were ignored.
    const double known = engine->configuration()->CurrentServerTimeStamp;
    // Polls in flight finish their attempts; then the ended wait starts no more.
    runUntil([] { return false; }, 3500);
    // The condition above never holds, which makes runUntil() a plain wait. Counting after 3.5
    // seconds leaves out attempts that were still running, and the same count 2.5 seconds later
    // shows that no new poll began.
    const size_t polls = peer.count("GetSrvTime");
    runUntil([] { return false; }, 2500);
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, known);
    EXPECT_EQ(peer.count("GetSrvTime"), polls);
    // Exactly one of each: a second answer must not release the queue again.
    EXPECT_EQ(peer.count("Clicks"), 1u);
    EXPECT_EQ(peer.count("Screens"), 1u);
}

TEST_F(EngineRun, AFailedSendIsTriedThreeTimesThenLost) {
    peer.setConfigJson(R"({"ClicksReportsEnabled":true,"CurrentServerTimeStamp":1})");
    peer.setEventReply(HttpPeerReply::text("nope", 500));
    start();
    // Waits until the queue is open, so the click is sent straight away and its failures are not
    // mixed up with the start.
    ASSERT_TRUE(waitPurged());
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(waitFor("Clicks", 3));
    // Virtual time lets a retry timer fire and the real half second lets a request arrive, so a
    // fourth attempt would be seen.
    runFor(5000);
    runUntil([] { return false; }, 500);
    EXPECT_EQ(peer.count("Clicks"), 3u);
    EXPECT_GE(linesWith(u"[URLTimeoutLoader] >>Error Loading url"), 2u);
}

// Configuration, server time and event sending all fail, so that each error path writes its lines.
// The token is a distinctive text that could not turn up in a line by chance.
TEST_F(EngineRun, NoLineAnythingLogsCarriesTheToken) {
    recordUncaught();
    const char16_t kToken[] = u"TOKEN-SECRET-42";
    peer.setConfigReply(HttpPeerReply::text("down", 500));
    peer.setTimeReply(HttpPeerReply::text("garbage"));
    peer.setEventReply(HttpPeerReply::text("down", 500));
    start(kToken);
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_TRUE(runUntil([&] { return linesWith(u"unable to get server Time") >= 2; }));
    // A readable time releases the queue, which brings on the failed sends and their log lines.
    peer.setServerTime(1);
    ASSERT_TRUE(waitFor("Clicks", 3));
    engine->error(u"e", u"s", u"Main");
    ASSERT_TRUE(waitFor("Errors", 3));
    runUntil([] { return false; }, 300);

    // Shows that the token really was sent; otherwise its absence from the lines would prove
    // nothing.
    EXPECT_EQ(peer.received("Clicks").at(0).token, toUtf8(kToken));
    const auto lines = allLines();
    ASSERT_FALSE(lines.empty());
    for (const String& line : lines) {
        EXPECT_EQ(line.find(kToken), String::npos) << toUtf8(line);
        // The parameter names are searched for too, as an encoded token or record would escape a
        // search for its plain text.
        EXPECT_EQ(line.find(u"Token="), String::npos) << toUtf8(line);
        EXPECT_EQ(line.find(u"Data="), String::npos) << toUtf8(line);
    }
    // std::count compares whole lines, so the address must be printed without its query. It
    // appears once although the configuration is requested repeatedly.
    const String fetching = u"[Pimora Analytics] >>Fetching " + fromUtf8(peer.baseUrl()) + u"GetGameConfig";
    EXPECT_EQ(std::count(printed.begin(), printed.end(), fetching), 1);
    EXPECT_TRUE(uncaught.empty());
}

}  // namespace
}  // namespace analyticstest
