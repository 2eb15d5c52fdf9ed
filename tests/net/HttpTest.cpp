// URLLoader over real HTTP against a local peer on 127.0.0.1.
#include <cmath>

#include "platform/net/CurlTransport.hpp"
#include "platform/net/Transports.hpp"
#include "tests/net/NetFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace nettest {
namespace {

using testsupport::HttpPeer;
using testsupport::HttpPeerReply;
using testsupport::HttpPeerRequest;

// Runs URLLoader through real exchanges with an HTTP peer that each test owns. A test first
// registers routes on the peer, then usually calls load(), which attaches an EventRecorder and
// turns the loop until complete, ioError or securityError arrives. The checks compare three views
// of one transfer: the events recorded, the loader's data, and the requests the peer saw. Tests
// about ownership, cancelling or parallel loads create the loader themselves, because load() would
// wait for the end. CurlTransport is a shared instance, so several tests also check that its count
// of transfers in flight is back to zero.
class Http : public NetTest {
protected:
    HttpPeer peer;

    String url(const std::string& path) { return fromUtf8(peer.url(path)); }
};

TEST_F(Http, GetWithVariablesReachesThePeerDecoded) {
    peer.route("GET", "/search", HttpPeerReply::text("found"));
    URLRequest req(url("/search?x=1"));
    URLVariables vars;
    // The value holds both query separators. Sent unescaped, "a b&c=d" would reach the peer as
    // q="a b" plus a second variable c="d".
    vars.set(u"q", u"a b&c=d");
    // One character from the basic plane and one that takes a surrogate pair in UTF-16. The pair
    // must become the single four-byte sequence F0 9F 98 80, not two three-byte ones.
    vars.set(u"lang", u"\u00e9\U0001F600");
    req.data = vars;
    EventRecorder rec;
    auto loader = load(req, rec);

    EXPECT_EQ(loader->dataAsString(), u"found");
    auto seen = peer.requests();
    // An ASSERT, since the lines below index seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].param("x"), "1");
    EXPECT_EQ(seen[0].param("q"), "a b&c=d");
    EXPECT_EQ(seen[0].param("lang"), "\xC3\xA9\xF0\x9F\x98\x80");
    // httpResponseStatus precedes the body, while httpStatus follows it directly before complete.
    // sequence() folds adjacent progress events, so the number of chunks the body arrives in does
    // not matter.
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "httpResponseStatus", "progress", "httpStatus",
                                                         "complete"}));
    const auto* status = rec.first<HTTPStatusEvent>("httpResponseStatus");
    EXPECT_EQ(status->status, 200);
    // The variables are appended to the query already in the URL with '&', in the order they were
    // set, and a space becomes %20 rather than '+'.
    EXPECT_EQ(toUtf8(status->responseURL), peer.url("/search?x=1&q=a%20b%26c%3Dd&lang=%C3%A9%F0%9F%98%80"));
    bool typed = false;
    // HTTP header names are case-insensitive, so the name is lowered before the comparison; the
    // value must match exactly.
    for (const auto& [name, value] : status->responseHeaders) {
        typed = typed || (toLowerCase(name) == u"content-type" && value == u"text/plain");
    }
    EXPECT_TRUE(typed);
    EXPECT_EQ(loader->bytesLoaded(), 5);
    EXPECT_EQ(loader->bytesTotal(), 5);
}

TEST_F(Http, PostSendsJsonBodyAndFormVariables) {
    // Wraps the received body in an object, so {"text":"hé"} comes back as {"echo":{"text":"hé"}}.
    // The reply therefore shows that the text survives encoding on the way out and decoding on the
    // way in.
    peer.route("POST", "/json", [](const HttpPeerRequest& r) {
        return HttpPeerReply::text("{\"echo\":" + r.body + "}");
    });
    peer.route("POST", "/form", HttpPeerReply::text("ok"));

    URLRequest json(url("/json"));
    json.method = URLRequestMethod::POST;
    json.contentType = u"application/json";
    json.data = String(u"{\"text\":\"h\u00e9\"}");
    EventRecorder rec;
    auto loader = load(json, rec);
    EXPECT_EQ(loader->dataAsString(), u"{\"echo\":{\"text\":\"h\u00e9\"}}");

    URLRequest form(url("/form"));
    form.method = URLRequestMethod::POST;
    // No content type is set for this request. Variables as POST data must by themselves give the
    // form type checked below, and must travel in the body instead of the URL.
    URLVariables vars;
    vars.set(u"user", u"a b");
    form.data = vars;
    form.requestHeaders.emplace_back(u"X-Trace", u"t1");
    EventRecorder rec2;
    load(form, rec2);
    ASSERT_TRUE(rec2.has("complete"));

    // The loads ran one after the other, so index 0 is the JSON request and index 1 the form.
    auto seen = peer.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].body, "{\"text\":\"h\xC3\xA9\"}");
    EXPECT_EQ(seen[1].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[1].body, "user=a%20b");
    EXPECT_EQ(seen[1].param("user"), "a b");
    EXPECT_EQ(seen[1].header("X-Trace"), "t1");
}

TEST_F(Http, ErrorStatusesAreIoErrorsAfterHttpStatus) {
    peer.route("GET", "/boom", HttpPeerReply::text("server broke", 500));
    // "/missing" has no route and so gives the 404. Its query is there to show that the error text
    // leaves it out.
    for (const auto& [path, status] : {std::pair{"/missing?Token=SECRET", 404}, std::pair{"/boom", 500}}) {
        SCOPED_TRACE(path);
        EventRecorder rec;
        auto loader = load(URLRequest(url(path)), rec);
        EXPECT_FALSE(rec.has("complete"));
        int httpStatus = rec.indexOf("httpStatus");
        int ioError = rec.indexOf("ioError");
        // These two ASSERTs prove that both events were recorded before first() is dereferenced
        // below; indexOf() gives -1 for an event that never came.
        ASSERT_GE(httpStatus, 0);
        ASSERT_GT(ioError, httpStatus);
        EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, status);
        const auto* err = rec.first<IOErrorEvent>("ioError");
        // The expected text stops at the '?'. For "/boom" find() returns npos, and substr(0, npos)
        // keeps the whole path.
        EXPECT_EQ(toUtf8(err->text), "The download failed: " + peer.url(std::string(path).substr(0, std::string(path).find('?'))));
    }
}

TEST_F(Http, StalledServerHitsTheTimeOut) {
    peer.route("GET", "/stall", [](const HttpPeerRequest&) {
        HttpPeerReply r = HttpPeerReply::text("too late");
        r.stallMs = 30000;  // far beyond runUntil's real-time bound: only the time-out ends the load
        return r;
    });
    URLRequest req(url("/stall"));
    // Far shorter than the 10000 ms that runUntil() allows, so a load that ignored its time-out
    // would fail the wait inside load() first.
    req.timeoutMs = 300;
    EventRecorder rec;
    load(req, rec);
    // No reply header arrived, so httpResponseStatus is missing, yet httpStatus is still raised,
    // with status 0, ahead of the error.
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "httpStatus", "ioError"}));
    EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, 0);
    EXPECT_EQ(CurlTransport::instance().transfersInFlight(), 0u);
    bool timedOut = false;
    // Leaving out the first letter lets both "Timeout" and "timeout" match.
    for (const auto& line : logLines) timedOut = timedOut || line.find("imeout") != std::string::npos;
    EXPECT_TRUE(timedOut);
    peer.stop();  // lets the stalled handler go
}

TEST_F(Http, AReplyBrokenOffMidwayIsAnIoErrorAfterItsStatus) {
    HttpPeerReply cut = HttpPeerReply::text(std::string(100000, 'x'));
    // The peer breaks off after 1000 of 100000 bytes, when the status line and headers are already
    // through. That is why the status below is 200 although the load fails.
    cut.cutAfter = 1000;
    peer.route("GET", "/cut", cut);
    EventRecorder rec;
    load(URLRequest(url("/cut")), rec);
    EXPECT_FALSE(rec.has("complete"));
    const int status = rec.indexOf("httpStatus");
    ASSERT_GE(status, 0);
    EXPECT_GT(rec.indexOf("ioError"), status);
    EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, 200);
    // The error must close the sequence: nothing may follow it, not even a late progress event.
    EXPECT_EQ(rec.sequence().back(), "ioError");
}

TEST_F(Http, ABodyPastTheTransfersCapIsAnIoError) {
    // The cap is inclusive: a 5000-byte body passes a cap of 5000 and fails one of 1000. With cap
    // 0 a body of 1 << 20 (1048576) bytes passes, while one byte more than kDefaultMaxBodyBytes
    // fails.
    const struct {
        uint64_t cap;  // 0: the default
        size_t body;
        bool completes;
    } cases[] = {
        {1000, 5000, false}, {5000, 5000, true}, {0, 1 << 20, true},
        {0, TransportRequest::kDefaultMaxBodyBytes + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cap) + " / " + std::to_string(c.body));
        // The same path is routed again on each pass, so the reply has to come from the latest
        // registration; the size check below would notice a leftover body.
        peer.route("GET", "/big", HttpPeerReply::text(std::string(c.body, 'x')));
        URLRequest req(url("/big"));
        req.maxBodyBytes = c.cap;
        EventRecorder rec;
        auto loader = load(req, rec);
        EXPECT_EQ(rec.has("complete"), c.completes);
        EXPECT_EQ(rec.has("ioError"), !c.completes);
        if (c.completes) { EXPECT_EQ(loader->dataAsString().size(), c.body); }
    }
    // A transfer stopped at its cap must be removed just like one that ran to its end.
    EXPECT_EQ(CurlTransport::instance().transfersInFlight(), 0u);
}

TEST_F(Http, AnEndlessTimeOutStillLoads) {
    peer.route("GET", "/a", HttpPeerReply::text("a"));
    URLRequest req(url("/a"));
    // timeoutMs accepts infinity, which has no integer equivalent, so it must be treated as "no
    // limit" and never reach a plain integer conversion.
    req.timeoutMs = INFINITY;
    EventRecorder rec;
    auto loader = load(req, rec);
    EXPECT_TRUE(rec.has("complete"));
    EXPECT_EQ(loader->dataAsString(), u"a");
}

TEST_F(Http, SeveralLoadsAtOnceCompleteOnTheLoopThread) {
    constexpr size_t kLoads = 6;
    // Each reply waits until every request has arrived: loads made one after the other would
    // never get their first answer.
    peer.route("GET", "/together", [this](const HttpPeerRequest& r) {
        // If the wait gives up, the reply is "alone" and the body comparison below fails, so loads
        // that do not overlap show up as a wrong answer.
        bool all = peer.waitForRequests(kLoads, 5000);
        return HttpPeerReply::text(all ? "n=" + r.param("n") : "alone");
    });
    std::vector<std::shared_ptr<URLLoader>> loaders;
    // Sized up front because attach() stores the recorder's address in its listeners. Growing the
    // vector later would move the recorders and leave those pointers dangling.
    std::vector<EventRecorder> recs(kLoads);
    for (size_t i = 0; i < kLoads; ++i) {
        URLRequest req(url("/together?n=" + std::to_string(i)));
        loaders.push_back(URLLoader::create());
        recs[i].attach(*loaders.back());
        loaders.back()->load(req);
    }
    ASSERT_TRUE(runUntil([&] {
        for (auto& r : recs) if (!r.ended()) return false;
        return true;
    }));
    for (size_t i = 0; i < kLoads; ++i) {
        EXPECT_TRUE(recs[i].has("complete"));
        // Replies may finish in any order; the number in the query ties each one to the loader
        // that asked for it.
        EXPECT_EQ(toUtf8(loaders[i]->dataAsString()), "n=" + std::to_string(i));
        // Listeners must run on the thread that turns the loop, which is this one, whatever thread
        // the transfer itself uses.
        for (auto id : recs[i].threads) EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(Http, FollowsRedirectsAndTheObserverSeesEveryHop) {
    // Two hops, the first through another origin.
    HttpPeer other;
    // Builds a handler that answers 302 to the given location. The inner lambda copies the string,
    // since the handler is called long after moved() has returned.
    const auto moved = [](std::string to) {
        return [to](const HttpPeerRequest&) {
            HttpPeerReply r = HttpPeerReply::text("moved", 302);
            r.headers.emplace_back("Location", to);
            return r;
        };
    };
    peer.route("GET", "/old", moved(other.url("/mid")));
    other.route("GET", "/mid", moved(peer.url("/new")));
    peer.route("GET", "/new", HttpPeerReply::text("here"));
    std::vector<std::string> seen;
    // The observer writes to a local vector by reference, so it has to be removed before this test
    // ends; that happens right after the load.
    Transports::observe([&](std::string_view u) { seen.emplace_back(u); });
    EventRecorder rec;
    auto loader = load(URLRequest(url("/old")), rec);
    Transports::observe(nullptr);
    EXPECT_EQ(loader->dataAsString(), u"here");
    // The first httpStatus already describes the final reply, so the 302 answers of the hops raise
    // no status event of their own. responseURL is likewise the last address, not the one
    // requested.
    const auto* status = rec.first<HTTPStatusEvent>("httpStatus");
    EXPECT_EQ(status->status, 200);
    EXPECT_TRUE(status->redirected);
    EXPECT_EQ(toUtf8(status->responseURL), peer.url("/new"));
    EXPECT_EQ(seen, (std::vector<std::string>{peer.url("/old"), other.url("/mid"), peer.url("/new")}));
}

TEST_F(Http, UntrustedCertificateIsRefused) {
    HttpPeer tls(HttpPeer::Scheme::Https);
    tls.route("GET", "/secret", HttpPeerReply::text("must not arrive"));
    EventRecorder rec;
    auto loader = load(URLRequest(fromUtf8(tls.url("/secret"))), rec);
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "httpStatus", "ioError"}));
    // The handshake has to fail before any HTTP is sent: the peer must not even have seen the
    // request, let alone answered it.
    EXPECT_EQ(tls.requestCount(), 0u);
    // The events look the same as for a refused connection, so the log is the place where the
    // cause must be named.
    bool certificate = false;
    for (const auto& line : logLines) certificate = certificate || line.find("certificate") != std::string::npos;
    EXPECT_TRUE(certificate);
}

TEST_F(Http, RefusedConnectionIsIoErrorWithStatusZero) {
    // The address is taken while the peer still runs; after stop() nobody listens on that port and
    // the connection is refused.
    std::string gone = peer.url("/x");
    peer.stop();
    EventRecorder rec;
    load(URLRequest(fromUtf8(gone)), rec);
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "httpStatus", "ioError"}));
    EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, 0);
}

TEST_F(Http, NeverCompletesInsideLoadAndOwnerlessLoaderStillCompletes) {
    peer.route("GET", "/a", HttpPeerReply::text("a"));
    // Watches the loader without owning it. The listeners below capture only the list of types,
    // because a captured shared_ptr would form a cycle and keep the loader alive for good.
    std::weak_ptr<URLLoader> weak;
    std::vector<std::string> types;
    {
        auto loader = URLLoader::create();
        for (const String& type : kLoaderEventTypes) {
            loader->addEventListener(type, [&](Event& e) { types.push_back(toUtf8(e.type())); });
        }
        loader->load(URLRequest(url("/a")));
        // Not even "open" may be raised inside load(), so a caller can still add listeners after
        // starting it.
        EXPECT_TRUE(types.empty());
        weak = loader;
    }
    // The block's shared_ptr is gone, so only the running load can be keeping the loader alive
    // here.
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(runUntil([&] { return !types.empty() && types.back() == "complete"; }));
    EXPECT_EQ(types.front(), "open");
    EXPECT_TRUE(weak.expired());
}

TEST_F(Http, CloseCancelsWithoutEvents) {
    peer.route("GET", "/slow", [](const HttpPeerRequest&) {
        HttpPeerReply r = HttpPeerReply::text("slow");
        r.stallMs = 200;
        return r;
    });
    peer.route("GET", "/quick", HttpPeerReply::text("quick"));
    auto loader = URLLoader::create();
    EventRecorder rec;
    rec.attach(*loader);
    loader->load(URLRequest(url("/slow")));
    // Waits until the peer has the request, so that close() meets a transfer that is really under
    // way and not one still waiting to start.
    ASSERT_TRUE(runUntil([&] { return peer.requestCount() == 1; }));
    loader->close();
    // Checked without turning the loop in between: close() itself must remove the transfer.
    EXPECT_EQ(CurlTransport::instance().transfersInFlight(), 0u);
    // Events such as "open" may have been delivered before the close, so the test compares counts
    // instead of expecting none.
    size_t before = rec.types.size();
    // Another load lives through the time the cancelled one would have answered in.
    auto other = URLLoader::create();
    EventRecorder otherRec;
    otherRec.attach(*other);
    other->load(URLRequest(url("/quick")));
    ASSERT_TRUE(runUntil([&] { return otherRec.ended(); }));
    EXPECT_EQ(rec.types.size(), before);
    EXPECT_FALSE(rec.ended());
}

// Tests replace the runtime between cases: transfers of the old one end without a report and
// let their loaders go; the new runtime's loads work as usual.
TEST_F(Http, ReplacedRuntimeDropsItsTransfersQuietly) {
    peer.route("GET", "/slow", [](const HttpPeerRequest&) {
        HttpPeerReply r = HttpPeerReply::text("slow");
        r.stallMs = 300;
        return r;
    });
    peer.route("GET", "/quick", HttpPeerReply::text("quick"));
    EventRecorder oldRec;
    std::weak_ptr<URLLoader> oldLoader;
    {
        auto loader = URLLoader::create();
        oldRec.attach(*loader);
        loader->load(URLRequest(url("/slow")));
        oldLoader = loader;
    }
    // The request must have reached the peer before the reset, or the old runtime would have no
    // live transfer to drop.
    ASSERT_TRUE(runUntil([&] { return peer.requestCount() == 1; }));
    size_t before = oldRec.types.size();

    Runtime::resetForTests();
    EventRecorder rec;
    auto loader = URLLoader::create();
    rec.attach(*loader);
    loader->load(URLRequest(url("/quick")));
    // The reset has to release the old loader; no turn of the new loop has run yet that could have
    // done it.
    EXPECT_TRUE(oldLoader.expired());
    ASSERT_TRUE(runtime().runUntil([&] { return rec.ended(); }, 1e9, 10000));
    EXPECT_TRUE(rec.has("complete"));
    // The condition never holds, so this turns the loop for the full 500 ms of real time, longer
    // than the 300 ms stall.
    runtime().runUntil([] { return false; }, 1e9, 500);  // past the time the old reply comes
    EXPECT_EQ(oldRec.types.size(), before);
    EXPECT_EQ(CurlTransport::instance().transfersInFlight(), 0u);
}

TEST_F(Http, LogLinesNeverCarryTheQuery) {
    // Keeps the fixture from calling preventDefault() on uncaught errors, so the runtime's own log
    // line is written and checked too.
    logUncaught = true;
    peer.route("GET", "/ok", HttpPeerReply::text("fine"));
    // One load without an ioError listener (the runtime logs it), one that succeeds.
    auto failing = URLLoader::create(URLRequest(url("/nothing-here?Token=SECRET&Data=%7B%7D")));
    auto fine = URLLoader::create(URLRequest(url("/ok?Token=SECRET")));
    ASSERT_TRUE(runUntil([&] { return !failing->loading() && !fine->loading(); }));
    runtime().drain();
    // Needs at least one line naming the failed URL, and searches all captured lines, those of the
    // successful load included, for '?' and SECRET.
    expectLogNamesWithoutQuery(peer.url("/nothing-here"));
}

}  // namespace
}  // namespace nettest
