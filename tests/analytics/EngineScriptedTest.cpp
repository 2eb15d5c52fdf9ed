// The engine over the in-memory transport, where the replies' timing is exact: the order of
// the queue's release, event times to the millisecond, overlapping polls, the idle ping.
#include "pimora/analyticsSolutions/engines/URLBatchLoader.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Number.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/analytics/AnalyticsFixture.hpp"

namespace analyticstest {
namespace {

using pimora::TimerUtils;
using pimora::Vexlo;

constexpr char kBase[] = "http://analytics.test/API/";

class EngineScripted : public AnalyticsTest {
protected:
    std::shared_ptr<Vexlo> engine;
    static ScriptedTransport& transport() { return ScriptedTransport::instance(); }

    void SetUp() override {
        AnalyticsTest::SetUp();
        Vexlo::setServiceUrl(fromUtf8(kBase));
        transport().scriptPrefix(std::string(kBase), ScriptedReply::text("OK"));
    }
    void TearDown() override {
        engine.reset();
        AnalyticsTest::TearDown();
    }
    void reply(const std::string& servlet, ScriptedReply r) { transport().script(kBase + servlet, std::move(r)); }
    void start() {
        engine = Vexlo::create();
        engine->init(u"tok");
    }
    // The requests of a servlet, in the order they were started.
    std::vector<TransportRequest> sent(const std::string& servlet) const {
        std::vector<TransportRequest> out;
        for (const auto& r : transport().requests())
            if (r.url.rfind(kBase + servlet + "?", 0) == 0) out.push_back(r);
        return out;
    }
    // The one record of a send.
    static Value record(const TransportRequest& r) {
        const std::string data = r.url.substr(r.url.find("&Data=") + 6);
        Value batch = parseJson(toUtf8(Number::decodeURIComponent(fromUtf8(data))));
        EXPECT_EQ(batch.length(), 1u);
        return batch.at(0);
    }
};

TEST_F(EngineScripted, QueuedRecordsGoInTheOrderMadeStampedWithTheirOwnTimes) {
    // Configuration at 100 ms without a time; the first poll at 1100 ms answers at 1150 ms.
    reply("GetGameConfig", ScriptedReply::text(R"({"ClicksReportsEnabled":1,"ScreensReportsEnabled":1})", 200, 100));
    reply("GetSrvTime", ScriptedReply::text(R"({"time":10000})", 200, 50));
    start();
    engine->click(u"first", u"Click", 0, 0, u"Main");  // made at 0
    rt().advance(500);
    engine->screen(u"a", u"b", u"1");  // made at 500
    rt().advance(500);
    engine->click(u"second", u"Click", 0, 0, u"Main");  // made at 1000
    EXPECT_TRUE(sent("Clicks").empty());
    rt().advance(150);
    ASSERT_TRUE(engine->isPurged());
    auto clicks = sent("Clicks");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(record(clicks[0]).get(u"ButtonID").toString(), u"first");
    EXPECT_EQ(record(clicks[1]).get(u"ButtonID").toString(), u"second");
    EXPECT_EQ(record(clicks[0]).get(u"EventTimeLong").toNumber(), 10000 + (0 - 1150));
    EXPECT_EQ(record(clicks[1]).get(u"EventTimeLong").toNumber(), 10000 + (1000 - 1150));
    EXPECT_EQ(record(sent("Screens").at(0)).get(u"EventTimeLong").toNumber(), 10000 + (500 - 1150));
    // The release order over all servlets is the order made.
    std::vector<std::string> order;
    for (const auto& r : transport().requests())
        for (const char* s : {"Clicks", "Screens"})
            if (r.url.rfind(std::string(kBase) + s + "?", 0) == 0) order.push_back(s);
    EXPECT_EQ(order, (std::vector<std::string>{"Clicks", "Screens", "Clicks"}));

    rt().advance(850);  // 2000 ms
    engine->click(u"third", u"Click", 0, 0, u"Main");
    rt().drain();
    EXPECT_EQ(record(sent("Clicks").at(2)).get(u"EventTimeLong").toNumber(), 10000 + (2000 - 1150));
}

TEST_F(EngineScripted, AServerTimeThatIsNoNumberCountsAsMissing) {
    // In the configuration and in a poll's answer alike; the poll after it answers 7000.
    const char* missing[] = {"null", "\"\"", "\" \"", "\"soon\"", "true", "[]", "{}"};
    for (const char* time : missing) {
        SCOPED_TRACE(time);
        transport().clearRequests();
        reply("GetGameConfig", ScriptedReply::text(std::string(R"({"ClicksReportsEnabled":1,"CurrentServerTimeStamp":)") +
                                                   time + "}"));
        int polls = 0;
        transport().script(std::string(kBase) + "GetSrvTime", [&polls, time](const TransportRequest&) {
            return ScriptedReply::text(++polls == 1 ? std::string("{\"time\":") + time + "}" : R"({"time":7000})");
        });
        start();
        engine->click(u"ok", u"Click", 0, 0, u"Main");
        rt().advance(1500);
        EXPECT_FALSE(engine->isPurged()) << "the first poll's answer is no time either";
        rt().advance(1000);
        ASSERT_TRUE(engine->isPurged());
        EXPECT_EQ(polls, 2);
        EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 7000);
        engine.reset();
    }
}

TEST_F(EngineScripted, ThreeOverlappingPollsThatAllAnswerReleaseOnce) {
    reply("GetGameConfig", ScriptedReply::text(R"({"ClicksReportsEnabled":1})"));
    // Each attempt takes 999 ms (the engine gives one 1000 ms): the first three fail and are
    // tried again, so the polls of 1000, 2000 and 3000 ms are all in flight until about 4000.
    int requests = 0;
    transport().script(std::string(kBase) + "GetSrvTime", [&requests](const TransportRequest&) {
        ++requests;
        if (requests <= 3) return ScriptedReply::fail(TransportFailure::IO, 999);
        return ScriptedReply::text("{\"time\":" + std::to_string(1000 * requests) + "}", 200, 999);
    });
    start();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    rt().advance(3990);
    EXPECT_EQ(requests, 6);
    EXPECT_FALSE(engine->isPurged());
    rt().advance(20);
    ASSERT_TRUE(engine->isPurged());
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 4000);
    rt().advance(5000);  // the other two answer later; no poll follows
    EXPECT_EQ(requests, 6);
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 4000);
    EXPECT_EQ(sent("Clicks").size(), 1u);
}

TEST_F(EngineScripted, APollThatFailsAfterTheWaitEndedChangesNothing) {
    reply("GetGameConfig", ScriptedReply::text(R"({"ClicksReportsEnabled":1})"));
    // The first poll answers on its second attempt (about 3000 ms); the second poll, started at
    // 2000 ms, fails all three of its attempts after that.
    int requests = 0;
    transport().script(std::string(kBase) + "GetSrvTime", [&requests](const TransportRequest&) {
        ++requests;
        return requests == 2 ? ScriptedReply::text(R"({"time":777})", 200, 999)
                             : ScriptedReply::fail(TransportFailure::IO, 999);
    });
    start();
    rt().advance(3010);
    ASSERT_TRUE(engine->isPurged());
    printed.clear();
    rt().advance(5000);
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(engine->configuration()->CurrentServerTimeStamp, 777);
    EXPECT_EQ(linesWith(u"unable to get server Time"), 0u);
}

TEST_F(EngineScripted, PingIntervalFromTheServer) {
    struct Case {
        const char* interval;
        int expected;
        bool ping;
    };
    const Case cases[] = {{"2.9", 2, true}, {"0", 0, false}, {"-5", -5, false}, {"\"abc\"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        transport().clearRequests();
        reply("GetGameConfig", ScriptedReply::text(std::string(R"({"ClicksReportsEnabled":1,"PingIntervalSecs":)") +
                                                   c.interval + R"(,"CurrentServerTimeStamp":5})"));
        start();
        rt().drain();
        ASSERT_TRUE(engine->isPurged());
        EXPECT_EQ(engine->configuration()->PingIntervalSecs, c.expected);
        EXPECT_EQ(engine->pingTimeout(), Vexlo::NO_TIMEOUT);
        engine->click(u"ok", u"Click", 0, 0, u"Main");  // a send restarts the idle ping
        if (!c.ping) {
            EXPECT_EQ(engine->pingTimeout(), Vexlo::NO_TIMEOUT);
            continue;
        }
        const uint32_t first = engine->pingTimeout();
        ASSERT_NE(first, Vexlo::NO_TIMEOUT);
        EXPECT_TRUE(TimerUtils::isPending(first));
        rt().advance(c.expected * 3000 - 1);
        EXPECT_EQ(engine->pingTimeout(), first);
        rt().advance(1);
        // It ran out and started again; the ping itself sends nothing.
        EXPECT_NE(engine->pingTimeout(), first);
        EXPECT_TRUE(TimerUtils::isPending(engine->pingTimeout()));
        EXPECT_TRUE(sent("Applications").empty());
        engine.reset();
        EXPECT_FALSE(TimerUtils::isPending(first));
    }
}

TEST_F(EngineScripted, AnEngineThatOnlyStartedItsDataProviderNeverCallsTheServer) {
    engine = Vexlo::create();
    engine->initDataProvider();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    rt().advance(5000);
    EXPECT_FALSE(engine->isReady());
    EXPECT_TRUE(transport().requests().empty());
}

TEST_F(EngineScripted, FastSendersRunNoTimerAndSlowOnesFlushWhenFull) {
    reply("GetGameConfig", ScriptedReply::text(R"({"ClicksReportsEnabled":1,"CurrentServerTimeStamp":5})"));
    start();
    rt().drain();
    engine->click(u"ok", u"Click", 0, 0, u"Main");
    ASSERT_NE(engine->loader(u"Clicks"), nullptr);
    EXPECT_FALSE(engine->loader(u"Clicks")->timerRunning());
    EXPECT_EQ(engine->loader(u"Clicks")->pending(), 0u);

    // A batching sender: three records a batch, flushed by its timer or when full.
    int sends = 0;
    pimora::URLBatchLoader batch(u"Screens", u"tok", [&sends] { ++sends; }, 1000, 3);
    EXPECT_TRUE(batch.timerRunning());
    batch.submit(Value::object({{u"n", 1}}));
    batch.submit(Value::object({{u"n", 2}}));
    EXPECT_EQ(sends, 0);
    batch.submit(Value::object({{u"n", 3}}));
    EXPECT_EQ(sends, 1);
    batch.submit(Value::object({{u"n", 4}}));
    rt().advance(1000);
    EXPECT_EQ(sends, 2);
    auto screens = sent("Screens");
    ASSERT_EQ(screens.size(), 2u);
    const std::string data = screens[0].url.substr(screens[0].url.find("&Data=") + 6);
    EXPECT_EQ(toUtf8(Number::decodeURIComponent(fromUtf8(data))), R"([{"n":1},{"n":2},{"n":3}])");
    rt().advance(5000);
    EXPECT_EQ(sends, 2);  // an empty batch sends nothing
    pimora::URLBatchLoader tooShort(u"Screens", u"tok", nullptr, 20, 3);
    EXPECT_FALSE(tooShort.timerRunning());
}

}  // namespace
}  // namespace analyticstest
