/*
 * Exercises a loader that repeats a failing request until its budget is used up, and checks what
 * the caller sees of it. Each attempt takes one from the budget; on failure the listeners hear
 * ioError first, then the next attempt starts or, with nothing left, the give-up callback runs. A
 * success ends the attempts and keeps the inner loader with its reply. The scripted tests take
 * their replies from the single ScriptedTransport instance and move virtual time with advance,
 * often past the expected end to show that nothing more happens. The HTTP tests run the same path
 * against a local peer.
 */
#include "pimora/network/URLTimeoutLoader.hpp"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/Error.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "tests/sdkcore/SdkFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace sdktest {
namespace {

using pimora::URLTimeoutLoader;
using platform::Event;
using platform::ScriptedReply;
using platform::ScriptedTransport;
using platform::String;
using platform::URLRequest;

// What a caller of the loader sees.
struct Watch {
    std::vector<std::string> events;
    std::vector<String> printed;
    int gaveUp = 0;
    // The listeners and the printout keep a pointer to this object, so it must not move or end
    // while the loader can still call them.
    void attach(URLTimeoutLoader& l) {
        for (const char16_t* type : {u"open", u"httpStatus", u"complete", u"ioError", u"securityError"})
            l.addEventListener(type, [this](Event& e) { events.push_back(platform::toUtf8(e.type())); });
        l.setPrintout([this](const String& line) { printed.push_back(line); });
    }
    size_t count(const std::string& type) const { return std::count(events.begin(), events.end(), type); }
    std::function<void()> giveUp() {
        return [this] { ++gaveUp; };
    }
};

class URLTimeoutLoaderTest : public SdkFixture {
protected:
    ScriptedTransport& scripted() { return ScriptedTransport::instance(); }
    // Runs the loop until the condition holds and tells whether it did, so callers assert the
    // result before checking anything else.
    bool settle(const std::function<bool()>& cond) { return rt().runUntil(cond, 1e7, 10000); }
};

TEST_F(URLTimeoutLoaderTest, BudgetOfThreeMeansThreeAttemptsThenTheGiveUp) {
    scripted().script("http://dead.test/api?Token=secret", ScriptedReply::fail());
    // The budget counts the first attempt as well: 3 means three requests in all, not one and
    // three retries.
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://dead.test/api?Token=secret"), 1000, 3);
    Watch w;
    w.attach(*loader);
    loader->load(std::nullopt, w.giveUp());
    ASSERT_TRUE(settle([&] { return w.gaveUp > 0; }));
    // Leaves time in which a fourth attempt or a second give-up would show.
    rt().advance(5000);
    EXPECT_EQ(scripted().requests().size(), 3u);
    EXPECT_EQ(w.count("ioError"), 3u);
    EXPECT_EQ(w.gaveUp, 1);
    EXPECT_EQ(loader->retriesLeft(), 0);
    EXPECT_EQ(loader->loader(), nullptr);
    // The printed address ends before the question mark, so the query never reaches the output.
    const String loading = u"[URLTimeoutLoader] >>Loading::\"http://dead.test/api\"";
    const String failed = u"[URLTimeoutLoader] >>Error Loading url \"http://dead.test/api\"";
    EXPECT_EQ(w.printed, (std::vector<String>{loading, failed, loading, failed, loading, failed}));
    for (const String& line : w.printed) EXPECT_EQ(line.find(u"secret"), String::npos);
}

TEST_F(URLTimeoutLoaderTest, CallersHearEachErrorBeforeTheNextAttempt) {
    // A reply with status 500 counts as a failure just like a broken connection.
    scripted().script("http://dead.test/x", ScriptedReply::text("no", 500));
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://dead.test/x"), 1000, 2);
    std::vector<std::string> order;
    loader->addEventListener(u"ioError", [&](Event&) { order.push_back("heard"); });
    // The failure line is printed by the loader's own handling of the error, so it marks the
    // moment when the listeners have already been called.
    loader->setPrintout([&](const String& line) {
        if (line.find(u"Error Loading") != String::npos) order.push_back("retry");
    });
    loader->load();
    // Two attempts with two entries each.
    ASSERT_TRUE(settle([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"heard", "retry", "heard", "retry"}));
}

TEST_F(URLTimeoutLoaderTest, SuccessEndsTheAttemptsAndKeepsTheReply) {
    int calls = 0;
    // The function is asked for every request, so the first attempt can fail and the next succeed.
    scripted().script("http://svc.test/cfg", [&](const platform::TransportRequest&) {
        return ++calls == 1 ? ScriptedReply::fail() : ScriptedReply::text("{\"ok\":1}");
    });
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://svc.test/cfg"), 1000, 3);
    Watch w;
    w.attach(*loader);
    const platform::URLLoader* seenThroughTarget = nullptr;
    loader->addEventListener(u"complete", [&](Event& e) {
        // The event's target is the outer loader, whose inner one is already set to the successful
        // attempt while listeners run.
        seenThroughTarget = e.targetAs<URLTimeoutLoader>()->loader().get();
    });
    loader->load(std::nullopt, w.giveUp());
    ASSERT_TRUE(settle([&] { return w.count("complete") > 0; }));
    rt().advance(5000);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w.count("ioError"), 1u);
    // Events of each attempt are passed on, so callers see open twice although they called load
    // once.
    EXPECT_EQ(w.count("open"), 2u);
    EXPECT_EQ(w.gaveUp, 0);
    // Two of three attempts are used; success does not restore the budget.
    EXPECT_EQ(loader->retriesLeft(), 1);
    ASSERT_NE(loader->loader(), nullptr);
    EXPECT_EQ(seenThroughTarget, loader->loader().get());
    EXPECT_EQ(loader->loader()->dataAsString(), u"{\"ok\":1}");
}

TEST_F(URLTimeoutLoaderTest, BudgetOfZeroGivesUpInsideLoad) {
    scripted().activate();
    // -1 is left out, as it is not an empty budget: the HTTP test below uses it to outlast four
    // failures.
    for (int budget : {0, -2}) {
        auto loader = URLTimeoutLoader::create(URLRequest(u"http://svc.test/a"), 1000, budget);
        int gaveUp = 0;
        loader->load(std::nullopt, [&] { ++gaveUp; });
        // Checked before time moves, so the callback must have run inside load itself.
        EXPECT_EQ(gaveUp, 1) << budget;
        EXPECT_EQ(loader->loader(), nullptr);
    }
    rt().advance(100);
    EXPECT_TRUE(scripted().requests().empty());
}

TEST_F(URLTimeoutLoaderTest, ArgumentErrorsLeaveTheBudget) {
    // A missing request is accepted on creation; the error comes only from load.
    auto empty = URLTimeoutLoader::create(std::nullopt, 1000, 3);
    try {
        empty->load();
        FAIL();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message, u"Cant load with an empty URLRequest");
    }
    auto zero = URLTimeoutLoader::create(URLRequest(u"http://svc.test/a"), 0, 3);
    try {
        zero->load();
        FAIL();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message, u"Timeout must be greater than 0");
    }
    // Both checks come before the budget is touched, so a rejected call costs no attempt.
    EXPECT_EQ(empty->retriesLeft(), 3);
    EXPECT_EQ(zero->retriesLeft(), 3);
}

TEST_F(URLTimeoutLoaderTest, InterruptSilencesTheAttempt) {
    // The failure is due after 300 ms, which leaves it pending when the loader is interrupted at
    // 100.
    scripted().script("http://slow.test/a", ScriptedReply::fail(platform::TransportFailure::IO, 300));
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://slow.test/a"), 1000, 3);
    Watch w;
    w.attach(*loader);
    loader->load(std::nullopt, w.giveUp());
    rt().advance(100);
    loader->interrupt();
    EXPECT_EQ(loader->loader(), nullptr);
    // Well past the 300 ms, so the failure of the abandoned request had its chance to be heard.
    rt().advance(2000);
    EXPECT_EQ(w.count("ioError"), 0u);
    EXPECT_EQ(w.gaveUp, 0);
    EXPECT_EQ(scripted().requests().size(), 1u);
    // The interrupted attempt stays spent: 3 minus 1.
    EXPECT_EQ(loader->retriesLeft(), 2);

    // A new load goes on from the budget that is left.
    loader->load();
    ASSERT_TRUE(settle([&] { return w.count("ioError") == 2; }));
    rt().advance(2000);
    EXPECT_EQ(loader->retriesLeft(), 0);
    EXPECT_EQ(w.gaveUp, 0) << "load() without a callback replaced it by none";
}

TEST_F(URLTimeoutLoaderTest, InterruptFromTheErrorListenerStopsTheRetries) {
    scripted().script("http://dead.test/x", ScriptedReply::fail());
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://dead.test/x"), 1000, 5);
    // Runs between the failure and the retry, so the loader has to notice the interrupt after its
    // listeners return. The capture is by reference because a copy of the pointer, stored in the
    // loader's own listener, would keep it alive.
    loader->addEventListener(u"ioError", [&](Event&) { loader->interrupt(); });
    loader->load();
    rt().advance(1000);
    EXPECT_EQ(scripted().requests().size(), 1u);
    EXPECT_EQ(loader->retriesLeft(), 4);
}

TEST_F(URLTimeoutLoaderTest, EachAttemptIsCutOffAtTheTimeout) {
    int calls = 0;
    scripted().script("http://slow.test/t", [&](const platform::TransportRequest&) {
        // The first reply would come after 5000 ms, far beyond the limit of 800; the second is
        // well within it.
        return ++calls == 1 ? ScriptedReply::text("late", 200, 5000) : ScriptedReply::text("fast", 200, 10);
    });
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://slow.test/t"), 800, 2);
    Watch w;
    w.attach(*loader);
    loader->load(std::nullopt, w.giveUp());
    // One millisecond before the limit nothing has failed yet.
    rt().advance(799);
    EXPECT_EQ(w.count("ioError"), 0u);
    rt().advance(50);
    EXPECT_EQ(w.count("ioError"), 1u) << "the time-out is an I/O failure";
    ASSERT_TRUE(settle([&] { return w.count("complete") > 0; }));
    // Passes the moment at which the first reply was due.
    rt().advance(10000);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(w.count("complete"), 1u) << "the late reply of the first attempt is never handled";
    EXPECT_EQ(loader->loader()->dataAsString(), u"fast");
    ASSERT_EQ(scripted().requests().size(), 2u);
    EXPECT_EQ(scripted().requests()[0].timeoutMs, 800);
}

TEST_F(URLTimeoutLoaderTest, KeepsItselfAliveWhileAttemptsRun) {
    int calls = 0;
    scripted().script("http://svc.test/fire", [&](const platform::TransportRequest&) {
        return ++calls < 3 ? ScriptedReply::fail() : ScriptedReply::text("ok");
    });
    std::weak_ptr<URLTimeoutLoader> weak;
    {
        // The block holds the only outside pointer, so after it the loader lives on only through
        // its running attempts.
        auto loader = URLTimeoutLoader::create(URLRequest(u"http://svc.test/fire"), 3000, 3);
        weak = loader;
        loader->load();
    }
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(settle([&] { return calls == 3; }));
    // The condition above holds as soon as the third request is asked for; the reply still has to
    // be delivered before the loader lets go.
    rt().advance(1000);
    EXPECT_TRUE(weak.expired()) << "let go after the success";
}

TEST_F(URLTimeoutLoaderTest, AThrowingListenerNeitherStopsNorKeepsTheLoader) {
    const struct {
        const char16_t* throwingOn;
        bool succeeds;
        // Expected number of requests and of listener errors alike, since the listener throws once
        // per attempt. A failure uses the whole budget of 2.
        size_t attempts;
    } cases[] = {{u"complete", true, 1}, {u"ioError", false, 2}};
    recordUncaught();
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.throwingOn));
        // The transport is shared and keeps its request list, so the previous round would be
        // counted too.
        scripted().clearRequests();
        uncaught.clear();
        scripted().script("http://svc.test/t", c.succeeds ? ScriptedReply::text("ok") : ScriptedReply::fail());
        std::weak_ptr<URLTimeoutLoader> weak;
        int gaveUp = 0;
        {
            auto loader = URLTimeoutLoader::create(URLRequest(u"http://svc.test/t"), 1000, 2);
            weak = loader;
            loader->addEventListener(c.throwingOn, [](Event&) { throw platform::Error(u"listener broke"); });
            loader->load(std::nullopt, [&] { ++gaveUp; });
        }
        ASSERT_TRUE(settle([&] { return uncaught.size() == c.attempts; }));
        rt().advance(5000);
        EXPECT_EQ(scripted().requests().size(), c.attempts);
        EXPECT_EQ(uncaught.size(), c.attempts);
        // The give-up still comes after the last failure, although its listener threw.
        EXPECT_EQ(gaveUp, c.succeeds ? 0 : 1);
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(URLTimeoutLoaderTest, ThrowingPrintoutIsDropped) {
    scripted().script("http://svc.test/p", ScriptedReply::text("ok"));
    auto loader = URLTimeoutLoader::create(URLRequest(u"http://svc.test/p"), 1000, 1);
    loader->setPrintout([](const String&) { throw platform::Error(u"printout broke"); });
    bool done = false;
    loader->addEventListener(u"complete", [&](Event&) { done = true; });
    // The loading line is printed inside load, so an error from the printout would come out of
    // this call.
    EXPECT_NO_THROW(loader->load());
    EXPECT_TRUE(settle([&] { return done; }));
}

// Real HTTP against a peer on 127.0.0.1 that fails a given number of times.
class URLTimeoutLoaderHttpTest : public URLTimeoutLoaderTest {};

TEST_F(URLTimeoutLoaderHttpTest, RetriesAgainstAServerThatFailsNTimes) {
    // With 2 failures and a budget of 3 the third request succeeds; with 3 and 3 the budget is
    // gone first. A budget of -1 sets no such limit and gets past 4 failures.
    struct Case {
        int failures, budget;
        bool completes;
    } cases[] = {{0, 3, true}, {2, 3, true}, {3, 3, false}, {4, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("failures " + std::to_string(c.failures) + ", budget " + std::to_string(c.budget));
        testsupport::HttpPeer peer;
        // Atomic, so the count holds even if the peer answers on another thread.
        std::atomic<int> served{0};
        peer.route("GET", "/GetGameConfig", [&](const testsupport::HttpPeerRequest&) {
            // The old count is compared, so with 2 failures requests 0 and 1 get 503 and the third
            // gets the text.
            return served++ < c.failures ? testsupport::HttpPeerReply::text("down", 503)
                                         : testsupport::HttpPeerReply::text("config");
        });
        auto loader = URLTimeoutLoader::create(URLRequest(platform::fromUtf8(peer.url("/GetGameConfig?Token=t"))),
                                               2000, c.budget);
        Watch w;
        w.attach(*loader);
        loader->load(std::nullopt, w.giveUp());
        // Either outcome ends the wait, so a wrong one fails in the checks below.
        ASSERT_TRUE(settle([&] { return w.count("complete") + w.gaveUp > 0; }));
        // A completed case needs one request more than it has failures. The budget is used only
        // where it ran out, so -1 never becomes an expected count.
        const int attempts = c.completes ? c.failures + 1 : c.budget;
        EXPECT_EQ(static_cast<int>(peer.requestCount()), attempts);
        EXPECT_EQ(static_cast<int>(w.count("ioError")), c.completes ? c.failures : c.budget);
        EXPECT_EQ(w.count("complete"), c.completes ? 1u : 0u);
        EXPECT_EQ(w.gaveUp, c.completes ? 0 : 1);
        if (c.completes) {
            EXPECT_EQ(loader->loader()->dataAsString(), u"config");
        }
        // The query that is left out of printed lines does reach the server.
        EXPECT_EQ(peer.requests().at(0).param("Token"), "t");
    }
}

TEST_F(URLTimeoutLoaderHttpTest, StallingServerIsCutOffAndTheNextAttemptAnswers) {
    testsupport::HttpPeer peer;
    std::atomic<int> served{0};
    peer.route("GET", "/time", [&](const testsupport::HttpPeerRequest&) {
        auto reply = testsupport::HttpPeerReply::text("12345");
        // Only the first reply stalls, for much longer than the 300 ms allowed; the second attempt
        // is answered at once.
        if (served++ == 0) reply.stallMs = 5000;
        return reply;
    });
    auto loader = URLTimeoutLoader::create(URLRequest(platform::fromUtf8(peer.url("/time"))), 300, 2);
    Watch w;
    w.attach(*loader);
    loader->load(std::nullopt, w.giveUp());
    ASSERT_TRUE(settle([&] { return w.count("complete") + w.gaveUp > 0; }));
    EXPECT_EQ(w.count("ioError"), 1u);
    EXPECT_EQ(w.count("complete"), 1u);
    EXPECT_EQ(loader->loader()->dataAsString(), u"12345");
    // The handler refers to served, which was declared after peer and is therefore destroyed
    // before it, so the peer is stopped first.
    peer.stop();
}

}  // namespace
}  // namespace sdktest
