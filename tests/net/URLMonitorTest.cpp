/*
 * Drives a URLMonitor through its life and checks which status codes it dispatches and how many
 * requests it sends. StatusLog collects the codes in dispatch order, so a test can tell a change
 * from a repeated result. Three tests use the scripted transport and step the runtime's clock by
 * exact amounts; the last talks to a local HTTP server and waits for conditions instead.
 */
#include "platform/events/StatusEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/net/URLMonitor.hpp"
#include "tests/net/NetFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace nettest {
namespace {

struct StatusLog {
    std::vector<std::string> codes;
    // The listener holds a pointer to this log, so the log must stay in place for as long as the
    // monitor can dispatch.
    void attach(URLMonitor& m) {
        m.addEventListener(StatusEvent::STATUS, [this](Event& e) {
            auto& s = static_cast<StatusEvent&>(e);
            EXPECT_EQ(s.level, u"status");
            codes.push_back(toUtf8(s.code));
        });
    }
};

using Monitor = NetTest;

TEST_F(Monitor, ReportsTheFirstResultAndThenOnlyChanges) {
    ScriptedTransport& scripted = ScriptedTransport::instance();
    int status = 200;
    // The handler captures status by reference, so each later assignment changes the answer to the
    // next poll.
    scripted.script("http://svc/ping", [&](const TransportRequest&) { return ScriptedReply::text("", status); });
    URLMonitor monitor(u"http://svc/ping");
    monitor.setPollInterval(1000);
    StatusLog log;
    log.attach(monitor);
    monitor.start();
    EXPECT_TRUE(log.codes.empty());  // the first check, too, reports later
    runtime().advance(10);
    EXPECT_EQ(log.codes, std::vector<std::string>{"Service.available"});
    EXPECT_TRUE(monitor.available());
    runtime().advance(3000);  // three more polls, same answer
    EXPECT_EQ(log.codes.size(), 1u);
    // One check at the start plus the polls at 1000, 2000 and 3000 make four.
    EXPECT_EQ(scripted.requests().size(), 4u);
    EXPECT_EQ(scripted.requests()[0].method, "HEAD");

    status = 500;
    runtime().advance(1000);
    EXPECT_EQ(log.codes.back(), "Service.unavailable");
    EXPECT_FALSE(monitor.available());
    status = 204;  // acceptable
    runtime().advance(1000);
    status = 201;  // answered, but not with an acceptable status
    runtime().advance(1000);
    EXPECT_EQ(log.codes, (std::vector<std::string>{"Service.available", "Service.unavailable",
                                                   "Service.available", "Service.unavailable"}));

    // Stopped: no more polls; started again: the first result is reported even if unchanged.
    monitor.stop();
    size_t polls = scripted.requests().size();
    runtime().advance(5000);
    EXPECT_EQ(scripted.requests().size(), polls);
    monitor.start();
    runtime().advance(10);
    EXPECT_EQ(log.codes.back(), "Service.unavailable");
    // Four changes plus the repeated result after the restart; without the repeat the count would
    // stay at 4.
    EXPECT_EQ(log.codes.size(), 5u);
}

TEST_F(Monitor, SlowCheckIsNotDoubledAndZeroIntervalChecksOnce) {
    ScriptedTransport& scripted = ScriptedTransport::instance();
    scripted.script("http://svc/slow", ScriptedReply::text("", 200, 2500));
    URLMonitor monitor(u"http://svc/slow");
    monitor.setPollInterval(1000);
    monitor.start();
    // 2600 lies after the answer at 2500 and before the poll at 3000, which would send a second
    // request.
    runtime().advance(2600);
    EXPECT_EQ(scripted.requests().size(), 1u);  // polls at 1000 and 2000 found it in flight
    monitor.stop();

    // The transport is a shared instance, so the first monitor's request is dropped before those
    // of the second are counted.
    scripted.clearRequests();
    URLMonitor once(u"http://svc/slow");
    StatusLog log;
    log.attach(once);
    once.start();
    runtime().advance(10000);
    EXPECT_EQ(scripted.requests().size(), 1u);
    EXPECT_EQ(log.codes, std::vector<std::string>{"Service.available"});
}

TEST_F(Monitor, DestroyedWhileCheckingOrPollingIsQuiet) {
    ScriptedTransport::instance().script("http://svc/p", ScriptedReply::text("", 200, 500));
    {
        URLMonitor monitor(u"http://svc/p");
        monitor.setPollInterval(100);
        monitor.start();
        // At 50 the poll due at 100 and the answer due at 500 are both still pending, so
        // destruction meets both.
        runtime().advance(50);
    }
    runtime().advance(5000);  // no timer or load reaches the destroyed monitor
    EXPECT_TRUE(uncaught.empty());
}

TEST_F(Monitor, ServerThatGoesAwayBecomesUnavailable) {
    auto peer = std::make_unique<testsupport::HttpPeer>();
    // The monitor's HEAD request is answered through this GET route.
    peer->route("GET", "/ping", testsupport::HttpPeerReply::text(""));
    URLMonitor monitor(fromUtf8(peer->url("/ping")));
    monitor.setPollInterval(500);
    StatusLog log;
    log.attach(monitor);
    monitor.start();
    ASSERT_TRUE(runUntil([&] { return log.codes.size() == 1; }));
    EXPECT_EQ(log.codes[0], "Service.available");
    EXPECT_EQ(peer->requests().at(0).method, "HEAD");
    peer->stop();
    ASSERT_TRUE(runUntil([&] { return log.codes.size() == 2; }));
    EXPECT_EQ(log.codes[1], "Service.unavailable");
    EXPECT_FALSE(monitor.available());
}

}  // namespace
}  // namespace nettest
