// What one client may take from the services: slow and half-sent requests, oversized headers
// and bodies, malformed lengths, too many connections, and bodies the JSON reader would misread.
// The hostile clients are bare sockets.
#include "tests/services/ServicesFixture.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The code of the service's error object, or "" when the body carries none.
std::string errorCode(const HttpReply& r) {
    const json body = r.json();
    if (!body.is_object() || !body.contains("error") || !body["error"].is_object()) return "";
    return body["error"].value("code", "");
}

class HostileClients : public ServicesFixture {
protected:
    static std::string postHeader(const std::string& extra) {
        return "POST /json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra + "\r\n";
    }
    // Whether the probe and a small check are answered, each over a connection of its own.
    void expectServing() {
        RawClient probe(svc().port());
        ASSERT_TRUE(probe.send("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const HttpReply ok = probe.response(5s);
        EXPECT_EQ(ok.status, 200);
        EXPECT_EQ(ok.body, "ok");
        const std::string body = envelope("checktext", {{"text", "Teh cat sat."}}).dump();
        RawClient check(svc().port());
        ASSERT_TRUE(check.send(postHeader("Content-Length: " + std::to_string(body.size()) + "\r\n") + body));
        const HttpReply r = check.response(5s);
        EXPECT_EQ(r.status, 200);
        EXPECT_NE(r.body.find("The"), std::string::npos) << r.body;
    }
};

// Clients that send a header a byte at a time hold a connection each, never a handler thread.
TEST_F(HostileClients, SlowClientsLeaveTheServiceAnswering) {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawClient>(svc().port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    const std::string header = postHeader("Content-Length: 10\r\nX-Slow: " + std::string(1000, 'a') + "\r\n");
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (size_t at = 0; !done && at < header.size(); ++at) {
            for (auto& c : slow) c->send(header.substr(at, 1));
            std::this_thread::sleep_for(100ms);
        }
    });
    std::this_thread::sleep_for(500ms);
    expectServing();
    expectServing();
    done = true;
    trickle.join();
}

// One deadline for the whole request: trickling bytes does not keep a connection alive.
TEST_F(HostileClients, ARequestNotInByTheDeadlineIsRefusedAndClosed) {
    m_limits.requestDeadline = 500ms;
    SetUp();  // again, with the short deadline
    RawClient c(svc().port());
    const std::string header = postHeader("Content-Length: 10\r\nX-Slow: " + std::string(200, 'a') + "\r\n");
    HttpReply r;
    for (size_t at = 0; at < header.size() && r.status == 0; ++at) {
        if (!c.send(header.substr(at, 1))) break;
        r = c.response(50ms);
    }
    if (r.status == 0) r = c.response(5s);
    EXPECT_EQ(r.status, 408);
    EXPECT_EQ(errorCode(r), "Too slow") << r.body;
    EXPECT_TRUE(c.closedWithin(5s));
    expectServing();
}

// Each is refused as soon as the service can tell, with the service's error object, and the
// connection is closed after it: nothing sent behind the refusal is read as a request.
TEST_F(HostileClients, OversizedAndMalformedRequestsAreRefusedAtOnceAndClosed) {
    const std::string behind = "GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::string lines;
    while (lines.size() < 2 * services::LocalServices::kMaxHeader) lines += "X-Line: b\r\n";
    std::string chunked;  // small chunks adding up to more than the body limit
    while (chunked.size() < services::LocalServices::kMaxBody + 8192) chunked += "1000\r\n" + std::string(4096, 'a') + "\r\n";
    chunked += "22\r\n" + behind + "\r\n0\r\n\r\n";
    const struct {
        const char* what;
        std::string request;
        int status;
        const char* code;
    } cases[] = {
        // The header alone: the body is never sent, the refusal comes without it.
        {"announced body over the limit", postHeader("Content-Length: 100000000\r\n"), 413, "Too large"},
        {"negative length", postHeader("Content-Length: -1\r\n") + "{}" + behind, 400, "Bad request"},
        {"length not a number", postHeader("Content-Length: 12abc\r\n") + "{}" + behind, 400, "Bad request"},
        {"header over the limit", "GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lines + "\r\n" + behind, 431, "Header too large"},
        {"chunked body over the limit", postHeader("Transfer-Encoding: chunked\r\n") + chunked + behind, 413, "Too large"},
        {"no request line", "\x01\x02 garbage\r\n\r\n" + behind, 400, "Bad request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(svc().port());
        client.send(c.request);
        const HttpReply r = client.response(3s);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(errorCode(r), c.code) << r.body;
        EXPECT_TRUE(client.closedWithin(5s));
        EXPECT_EQ(client.unread(), "");  // no answer to what came behind
    }
    expectServing();
}

TEST_F(HostileClients, ConnectionsPastTheLimitAreRefusedWith503) {
    std::vector<std::unique_ptr<RawClient>> held;
    for (size_t i = 0; i < services::LocalServices::kMaxConnections; ++i) {
        held.push_back(std::make_unique<RawClient>(svc().port()));
        ASSERT_TRUE(held.back()->connected());
    }
    // Every connection above is taken once a request on it is answered (they are accepted in
    // order): the one held last proves it.
    ASSERT_TRUE(held.back()->send("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    ASSERT_EQ(held.back()->response(5s).status, 200);

    RawClient extra(svc().port());
    extra.send("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const HttpReply r = extra.response(5s);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(errorCode(r), "Busy") << r.body;
    EXPECT_TRUE(extra.closedWithin(5s));

    held.erase(held.begin(), held.begin() + 8);
    std::this_thread::sleep_for(100ms);  // the service sees those go
    expectServing();
}

// The body's bytes as the JSON reader would misread them: a raw NUL would end the input early,
// a lone surrogate escape would make the whole body unreadable.
TEST_F(HostileClients, BodiesWithNulsAreRefusedAndLoneSurrogatesReadAsReplacementCharacters) {
    const std::string good = envelope("checktext", {{"text", "Hello."}}).dump();
    for (const std::string& body : {good + std::string(1, '\0'), good + std::string("\0{}", 3),
                                    good.substr(0, good.size() - 2) + std::string("\0\"}", 3)}) {
        const HttpReply r = post(body);
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(errorCode(r), "Not JSON") << r.body;
    }

    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* escaped;  // as written in the JSON text
        std::string word;     // as read
    } words[] = {
        {R"(\ud83d)", fffd},
        {R"(\ud800)", fffd},
        {R"(\udc00)", fffd},
        {R"(a\ud83dz)", "a" + fffd + "z"},
        {R"(\ud83d\ud83d)", fffd + fffd},
        {R"(\ude00\ud83d)", fffd + fffd},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},  // a whole pair stays what it is
        {R"(\\ud83d)", "\\ud83d"},                  // an escaped backslash, then letters
        {R"(\"\ud83d)", "\"" + fffd},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.escaped);
        json e = envelope("word_info");
        e["params"] = {{"word", "@"}};
        std::string body = e.dump();
        body.replace(body.find("\"@\""), 3, std::string("\"") + w.escaped + "\"");
        const HttpReply r = post(body);
        EXPECT_EQ(r.status, 200) << r.body;
        const json reply = r.json();
        EXPECT_EQ(reply.is_object() ? reply.value("info", json::object()).value("word", "") : "", w.word);
    }
    // Outside strings nothing is touched, and positions count the replacement as one unit.
    std::string body = envelope("checktext", {{"text", "@ recieve"}}).dump();
    body.replace(body.find('@'), 1, R"(\ud83d)");
    const HttpReply r = post(body);
    ASSERT_EQ(r.status, 200) << r.body;
    const json corrections = r.json()["corrections"];
    const auto found = std::find_if(corrections.begin(), corrections.end(), [](const json& c) { return c["word"] == "recieve"; });
    ASSERT_NE(found, corrections.end()) << r.body;
    EXPECT_EQ((*found)["fromPos"], 2);
}

}  // namespace
