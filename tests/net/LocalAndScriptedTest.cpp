// URLLoader over the file system and the scripted transport: virtual time throughout.
#include <fstream>

#include "platform/core/ProcessState.hpp"
#include "platform/net/AssetDirectory.hpp"
#include "platform/net/LocalFileTransport.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/net/URLUtil.hpp"
#include "tests/net/NetFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace nettest {
namespace {

// Checks URLLoader without a network, against files on disk and against replies scripted by URL.
// LocalFiles builds a small asset tree in a temporary directory and compares the events and
// decoded data of loads from it. Scripted tests register a reply first, start a load, then move
// the virtual clock with advance() or runUntil(), so delays and time-outs can be checked to the
// millisecond. The asset directory and the scripted transport are shared by the process and depend
// on the fixture's reset between tests. writeFile() creates missing parent directories and writes
// in binary mode, so NULs and byte order marks reach the disk unchanged.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class LocalFiles : public NetTest {
protected:
    // The base set-up runs first because it replaces the runtime. shared.txt is put beside the
    // asset directory, not in it, to give the "../" case a target.
    void SetUp() override {
        NetTest::SetUp();
        assets = dir.path() / "assets";
        writeFile(assets / "data" / "hello.txt", "h\xC3\xA9llo");
        writeFile(assets / "my file.txt", "spaced");
        writeFile(dir.path() / "shared.txt", "beside");
        AssetDirectory::set(assets);
    }
    testsupport::TempDir dir;
    std::filesystem::path assets;
};

TEST_F(LocalFiles, LoadsRelativeAppAndFileLocations) {
    const std::pair<std::string, std::string> cases[] = {
        {"data/hello.txt", "h\xC3\xA9llo"},
        {"data/hello.txt?v=2#x", "h\xC3\xA9llo"},
        {"app:/data/hello.txt", "h\xC3\xA9llo"},
        {"file://" + (assets / "data" / "hello.txt").string(), "h\xC3\xA9llo"},
        {"file://localhost" + (assets / "my%20file.txt").string(), "spaced"},
        {"my%20file.txt", "spaced"},
        {"../shared.txt", "beside"},  // ".." may leave the asset directory (documented)
    };
    for (const auto& [url, text] : cases) {
        SCOPED_TRACE(url);
        EventRecorder rec;
        auto loader = load(URLRequest(fromUtf8(url)), rec);
        // Files have no HTTP status, so neither of the two status events appears between open and
        // complete.
        EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "progress", "complete"}));
        EXPECT_EQ(toUtf8(loader->dataAsString()), text);
        // The totals count bytes, not characters: "héllo" has five characters but six bytes in
        // UTF-8.
        EXPECT_EQ(loader->bytesLoaded(), static_cast<double>(text.size()));
        EXPECT_EQ(loader->bytesTotal(), static_cast<double>(text.size()));
    }
}

TEST_F(LocalFiles, MissingOrUnreadableLocationIsIoError) {
    const std::string cases[] = {
        "data/missing.txt?secret=1",
        "data",                                  // a directory
        "file://otherhost/etc/hostname",         // no remote files
        "gopher://h/x",                          // no transport for it
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        EventRecorder rec;
        load(URLRequest(fromUtf8(url)), rec);
        // The load still opens before it fails, even when no transport serves the scheme, and no
        // httpStatus is raised as it would be for an HTTP failure.
        EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "ioError"}));
        const auto* err = rec.first<IOErrorEvent>("ioError");
        ASSERT_NE(err, nullptr);
        // The message repeats the location as the caller wrote it, without the query and without
        // the resolved disk path: "data/missing.txt?secret=1" is reported as "data/missing.txt".
        EXPECT_EQ(toUtf8(err->text), "The download failed: " + urlWithoutQuery(url));
    }
}

TEST_F(LocalFiles, PathResolution) {
    // The ".." is resolved in the path text alone; the set-up creates no directory "a", and the
    // result must still be assets/b.txt.
    EXPECT_EQ(LocalFileTransport::pathFor("a/../b.txt"), assets / "b.txt");
    // %41 is the letter 'A', so escapes are decoded in file URLs as well as in relative ones.
    EXPECT_EQ(LocalFileTransport::pathFor("file:///tmp/x%41.txt"), std::filesystem::path("/tmp/xA.txt"));
    // nullopt says that the location is not a local file, which is different from a path that does
    // not exist.
    EXPECT_EQ(LocalFileTransport::pathFor("http://h/x"), std::nullopt);
    EXPECT_EQ(LocalFileTransport::pathFor(""), std::nullopt);
    // The asset directory belongs to the process state, so a reset must forget it. TearDown()
    // resets again afterwards, so a second reset in a row has to work.
    platform::ProcessState::reset();
    EXPECT_NE(AssetDirectory::get(), assets);
}

TEST_F(LocalFiles, DataFormats) {
    // The length is passed explicitly, because building the string from the bare literal would
    // stop at the first NUL and leave it empty. The UTF-16 files below need the same.
    writeFile(assets / "bin", std::string("\x00\xFF\x01", 3));
    writeFile(assets / "vars.txt", "a=1&b=x%20y");
    writeFile(assets / "bom8.txt", "\xEF\xBB\xBFok");
    // Two bytes of byte order mark, then "hé" in little-endian order as 68 00 E9 00; the next file
    // holds the same text with each pair swapped.
    writeFile(assets / "bom16le.txt", std::string("\xFF\xFE" "h\0\xE9\0", 6));
    writeFile(assets / "bom16be.txt", std::string("\xFE\xFF\0h\0\xE9", 6));

    // Hides the fixture's load(), which creates its own loader and leaves no chance to set
    // dataFormat before the load starts.
    auto load = [&](const char* url, const char16_t* format) {
        auto loader = URLLoader::create();
        loader->dataFormat = format;
        bool done = false;
        loader->addEventListener(EventType::COMPLETE, [&](Event&) { done = true; });
        loader->load(URLRequest(fromUtf8(url)));
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a lambda that returns the loader.
        EXPECT_TRUE(runUntil([&] { return done; })) << url;
        return loader;
    };
    auto bin = load("bin", URLLoaderDataFormat::BINARY);
    ASSERT_NE(bin->dataBytes(), nullptr);
    // The bytes must arrive untouched: 0x00 does not end the data and 0xFF, which is invalid in
    // UTF-8, is not replaced.
    EXPECT_EQ(*bin->dataBytes(), (URLLoader::Bytes{0x00, 0xFF, 0x01}));

    auto vars = load("vars.txt", URLLoaderDataFormat::VARIABLES);
    ASSERT_NE(vars->dataVariables(), nullptr);
    // The value is split at '&' and '=' first and then decoded, so "x%20y" reads as "x y".
    EXPECT_EQ(vars->dataVariables()->valueOf(u"b"), u"x y");

    // The byte order mark chooses the decoding and is then removed; left in, it would show up as
    // an extra first character in these three comparisons.
    EXPECT_EQ(*load("bom8.txt", URLLoaderDataFormat::TEXT)->dataText(), u"ok");
    EXPECT_EQ(*load("bom16le.txt", URLLoaderDataFormat::TEXT)->dataText(), u"h\u00e9");
    EXPECT_EQ(*load("bom16be.txt", URLLoaderDataFormat::TEXT)->dataText(), u"h\u00e9");
}

TEST_F(LocalFiles, VariablesThatDoNotDecodeAreAnUncaughtErrorNotACompletion) {
    // The text holds no '=', so it cannot be split into a name and a value.
    writeFile(assets / "junk.txt", "not a query");
    auto loader = URLLoader::create();
    loader->dataFormat = URLLoaderDataFormat::VARIABLES;
    EventRecorder rec;
    rec.attach(*loader);
    loader->load(URLRequest(u"junk.txt"));
    // Waits for the uncaught error, because this load raises no complete event that could end the
    // wait.
    ASSERT_TRUE(runUntil([&] { return !uncaught.empty(); }));
    EXPECT_FALSE(rec.has("complete"));
    EXPECT_NE(uncaught[0].find("has no '='"), std::string::npos) << uncaught[0];
    // The loader must not stay in the loading state when its data cannot be decoded.
    EXPECT_FALSE(loader->loading());
}

class Scripted : public NetTest {
protected:
    // One instance serves the whole process, so scripts and recorded requests add up over the
    // loads of a test.
    static ScriptedTransport& scripted() { return ScriptedTransport::instance(); }
};

TEST_F(Scripted, ReplyArrivesAfterItsVirtualDelay) {
    scripted().script("http://svc/api", ScriptedReply::text("{\"ok\":1}", 200, 500));
    auto loader = URLLoader::create();
    EventRecorder rec;
    rec.attach(*loader);
    loader->load(URLRequest(u"http://svc/api"));
    // One millisecond before the reply is due only "open" has been delivered; the next step
    // reaches exactly 500 and brings all the rest at once.
    runtime().advance(499);
    EXPECT_EQ(rec.types, std::vector<std::string>{"open"});
    runtime().advance(1);
    EXPECT_EQ(rec.sequence(), (std::vector<std::string>{"open", "httpResponseStatus", "progress", "httpStatus",
                                                         "complete"}));
    EXPECT_EQ(loader->dataAsString(), u"{\"ok\":1}");
    EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, 200);
}

TEST_F(Scripted, LongestPrefixThenExactWithoutQuery) {
    scripted().scriptPrefix("http://svc/", ScriptedReply::text("root"));
    scripted().scriptPrefix("http://svc/api/", ScriptedReply::text("api"));
    scripted().script("http://svc/api/time", ScriptedReply::text("time"));
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"http://svc/other", "root"},
        {u"http://svc/api/x?y=1", "api"},
        {u"http://svc/api/time?Token=1", "time"},
        {u"http://svc/api/time", "time"},
    };
    for (const auto& [url, body] : cases) {
        auto loader = URLLoader::create();
        bool done = false;
        loader->addEventListener(EventType::COMPLETE, [&](Event&) { done = true; });
        loader->load(URLRequest(url));
        ASSERT_TRUE(runUntil([&] { return done; })) << toUtf8(url);
        EXPECT_EQ(toUtf8(loader->dataAsString()), body);
    }
}

TEST_F(Scripted, RecordsRequestsAndServesResponders) {
    // The responder builds its answer from the request it is given, so the one comparison of the
    // body below checks method, content type and data together.
    scripted().script("http://svc/echo", [](const TransportRequest& r) {
        return ScriptedReply::text(r.method + " " + r.contentType + " " + r.body);
    });
    URLRequest req(u"http://svc/echo");
    req.method = URLRequestMethod::POST;
    req.contentType = u"application/json";
    req.data = String(u"{}");
    auto loader = URLLoader::create(req);
    bool done = false;
    // The load has already been started by create(), but the listener is still in time because no
    // event is raised before the loop runs.
    loader->addEventListener(EventType::COMPLETE, [&](Event&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(loader->dataAsString(), u"POST application/json {}");
    ASSERT_EQ(scripted().requests().size(), 1u);
    EXPECT_EQ(scripted().requests()[0].url, "http://svc/echo");
}

TEST_F(Scripted, FailuresStatusesAndUnscriptedUrls) {
    scripted().script("http://svc/500", ScriptedReply::text("oops", 500));
    scripted().script("http://svc/down", ScriptedReply::fail(TransportFailure::IO, 20));
    scripted().script("http://svc/denied", ScriptedReply::fail(TransportFailure::Security));
    // One row per kind of failure. status is the value carried by httpStatus, which is 0 when no
    // reply came; sequence tells a reply with an error status, which has a response and progress,
    // from a transfer that failed outright.
    struct Case {
        const char16_t* url;
        std::vector<std::string> sequence;
        int status;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"http://svc/500", {"open", "httpResponseStatus", "progress", "httpStatus", "ioError"}, 500,
         u"The download failed: http://svc/500"},
        {u"http://svc/down", {"open", "httpStatus", "ioError"}, 0, u"The download failed: http://svc/down"},
        {u"http://svc/denied", {"open", "httpStatus", "securityError"}, 0,
         u"Loading is not allowed from http://svc/denied"},
        // never the network
        {u"https://unscripted.example/x", {"open", "httpStatus", "ioError"}, 0,
         u"The download failed: https://unscripted.example/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.url));
        EventRecorder rec;
        load(URLRequest(c.url), rec);
        EXPECT_EQ(rec.sequence(), c.sequence);
        EXPECT_EQ(rec.first<HTTPStatusEvent>("httpStatus")->status, c.status);
        // The cast to the common base ErrorEvent lets one check read the text of both ioError and
        // securityError. load() returns once such an event has arrived, so it is the last one
        // recorded.
        const auto* err = dynamic_cast<const ErrorEvent*>(rec.events.back().get());
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->text, c.text);
    }
    // Each load is recorded, the failing ones and the unscripted address too, which shows that the
    // scripted transport took that request itself.
    EXPECT_EQ(scripted().requests().size(), 4u);
}

TEST_F(Scripted, TimeOutInVirtualTime) {
    // The reply is due at 5000 ms, long after the time-out at 300 ms.
    scripted().script("http://svc/slow", ScriptedReply::text("late", 200, 5000));
    URLRequest req(u"http://svc/slow");
    req.timeoutMs = 300;
    auto loader = URLLoader::create(req);
    EventRecorder rec;
    rec.attach(*loader);
    // The time-out must not fire early: nothing has ended at 299 ms, and the step to 300 ms brings
    // the error.
    runtime().advance(299);
    EXPECT_FALSE(rec.ended());
    runtime().advance(1);
    EXPECT_TRUE(rec.has("ioError"));
    // Moves well past the moment the reply was due, to show that a load that has timed out cannot
    // complete afterwards.
    runtime().advance(10000);
    EXPECT_FALSE(rec.has("complete"));
}

// Every transport reports later, never inside load(); the loop thread delivers.
TEST_F(Scripted, NeverCompletesInsideLoad) {
    testsupport::TempDir dir;
    writeFile(dir.path() / "f.txt", "x");
    AssetDirectory::set(dir.path());
    scripted().script("http://svc/now", ScriptedReply::text("now"));
    // A scripted reply, an existing file, a missing file and an unknown scheme. The last two
    // matter most: a failure known at once must still wait for the loop, or callers would get an
    // error before load() returns.
    for (const char16_t* url : {u"http://svc/now", u"f.txt", u"missing.txt", u"gopher://x"}) {
        SCOPED_TRACE(toUtf8(url));
        auto loader = URLLoader::create();
        EventRecorder rec;
        rec.attach(*loader);
        loader->load(URLRequest(url));
        EXPECT_TRUE(rec.types.empty());
        // loading() is already true although no event has been raised, so it can be relied on
        // straight after load().
        EXPECT_TRUE(loader->loading());
        ASSERT_TRUE(runUntil([&] { return rec.ended(); }));
        EXPECT_EQ(rec.types.front(), "open");
        EXPECT_FALSE(loader->loading());
    }
}

TEST_F(Scripted, OwnerlessLoaderCompletesThenIsReleased) {
    scripted().script("http://svc/a", ScriptedReply::text("a", 200, 100));
    std::weak_ptr<URLLoader> weak;
    String got;
    {
        auto loader = URLLoader::create();
        loader->addEventListener(EventType::COMPLETE, [&](Event& e) {
            // Reaches the loader through the event. Capturing the shared_ptr in the loader's own
            // listener would form a cycle, and the release checked below would never happen.
            got = e.targetAs<URLLoader>()->dataAsString();
        });
        loader->load(URLRequest(u"http://svc/a"));
        weak = loader;
    }
    EXPECT_FALSE(weak.expired());  // the load holds it
    ASSERT_TRUE(runUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, u"a");
    // The text is set from within the listener, so the loop is given a chance to finish what is
    // still queued before the release is checked.
    runtime().drain();
    EXPECT_TRUE(weak.expired());  // and lets go at the end
}

TEST_F(Scripted, ReplacedRuntimeReleasesPendingLoads) {
    scripted().script("http://svc/a", ScriptedReply::text("a", 200, 100));
    EventRecorder rec;
    std::weak_ptr<URLLoader> weak;
    {
        auto loader = URLLoader::create();
        rec.attach(*loader);
        loader->addEventListener(EventType::ACTIVATE, [](Event&) {});  // a runtime subscription too
        loader->load(URLRequest(u"http://svc/a"));
        weak = loader;
    }
    // The reset happens before the loop has run at all. It must release the loader straight away,
    // and even the pending "open" is never delivered.
    Runtime::resetForTests();
    EXPECT_TRUE(weak.expired());
    // Advances the new runtime's clock beyond the 100 ms delay, where a reply left over from the
    // old one would show up.
    runtime().advance(1000);
    EXPECT_TRUE(rec.types.empty());
}

TEST_F(Scripted, CloseCancelsWithoutEventsAndReleases) {
    scripted().script("http://svc/a", ScriptedReply::text("a", 200, 100));
    std::weak_ptr<URLLoader> weak;
    EventRecorder rec;
    {
        auto loader = URLLoader::create();
        rec.attach(*loader);
        loader->load(URLRequest(u"http://svc/a"));
        // Closed in the same turn it was started, so the "open" event that was still to come is
        // dropped as well.
        loader->close();
        EXPECT_FALSE(loader->loading());
        weak = loader;
    }
    // close() must give up the load's hold on the loader itself; no turn of the loop comes between
    // it and this check.
    EXPECT_TRUE(weak.expired());
    runtime().advance(1000);
    EXPECT_TRUE(rec.types.empty());

    // A stack-owned loader: closing from a listener, then destruction mid-load.
    URLLoader local;
    EventRecorder rec2;
    rec2.attach(local);
    // Closes the loader while its own event is being dispatched. The dispatch must survive that,
    // and neither the reply nor an error may follow.
    local.addEventListener(EventType::OPEN, [&](Event&) { local.close(); });
    local.load(URLRequest(u"http://svc/a"));
    runtime().advance(1000);
    EXPECT_EQ(rec2.types, std::vector<std::string>{"open"});
    {
        // Destroyed with its load still pending, so the destructor has to detach it before the
        // reply falls due at 100 ms.
        URLLoader dying;
        dying.load(URLRequest(u"http://svc/a"));
    }
    runtime().advance(1000);  // nothing reaches the destroyed loader
}

TEST_F(Scripted, NewLoadReplacesTheOneInFlightAndMayStartFromCompletion) {
    scripted().script("http://svc/first", ScriptedReply::text("first", 200, 50));
    scripted().script("http://svc/second", ScriptedReply::text("second", 200, 50));
    scripted().script("http://svc/third", ScriptedReply::text("third", 200, 50));
    auto loader = URLLoader::create();
    std::vector<String> completed;
    // Captures loader by reference, which avoids a cycle and is valid because the variable
    // outlives the runs of the loop below.
    loader->addEventListener(EventType::COMPLETE, [&](Event&) {
        completed.push_back(loader->dataAsString());
        // Starts a new load from inside the completion of the previous one, which must already
        // count as finished. The size check limits this to once; otherwise "third" would start
        // itself again without end.
        if (completed.size() == 1) loader->load(URLRequest(u"http://svc/third"));
    });
    loader->load(URLRequest(u"http://svc/first"));
    // Replaces the first load before it has reported anything. Both replies have the same delay,
    // so a first load that was still alive would appear in the list of completions.
    loader->load(URLRequest(u"http://svc/second"));
    ASSERT_TRUE(runUntil([&] { return completed.size() == 2; }));
    // Leaves time for a stray completion, ten times the delay of the replies, before the list is
    // compared.
    runtime().advance(500);
    EXPECT_EQ(completed, (std::vector<String>{u"second", u"third"}));
}

TEST_F(Scripted, RelaysActivateAndDeactivate) {
    auto loader = URLLoader::create();
    std::vector<std::string> seen;
    for (const char16_t* type : {EventType::ACTIVATE, EventType::DEACTIVATE}) {
        loader->addEventListener(type, [&](Event& e) { seen.push_back(toUtf8(e.type())); });
    }
    // No load is running: the relay depends only on the loader having these listeners. The events
    // must arrive within broadcast() itself, since the loop is not turned before the check.
    runtime().broadcast(EventType::DEACTIVATE);
    runtime().broadcast(EventType::ACTIVATE);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(Scripted, ErrorLinesCarryNoQuery) {
    logUncaught = true;  // the runtime's own line for the unheard error goes to the log too
    scripted().script("http://svc/fail", ScriptedReply::text("", 503));
    // Has no listeners, so the failure becomes an uncaught error and is logged by the runtime as
    // well.
    auto loader = URLLoader::create(URLRequest(u"http://svc/fail?Token=SECRET&Data=x"));
    // Waits on loading(), as there is no recorder here to tell when the load ends.
    ASSERT_TRUE(runUntil([&] { return !loader->loading(); }));
    runtime().drain();
    // At least one line must name the address, so a log that simply stayed silent would not pass.
    expectLogNamesWithoutQuery("http://svc/fail");
}

}  // namespace
}  // namespace nettest
