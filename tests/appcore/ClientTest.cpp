/*
 * Follows requests through ClientServerManager to each way they can end. send() returns at once
 * with an Outcome that the client's answer fills later, so a test sends, lets time run until the
 * load has ended, and then reads the outcome, the current screen and the overlay. Failures come in
 * two kinds: a failed connection, a bad HTTP status or a time-out ends silently, while a reply
 * that arrives but cannot be handed over opens ErrorPopup. Tests that want real HTTP drop the
 * scripted transport and point Globals at a local server before sending.
 */
#include <gtest/gtest.h>

#include "lexiquill/managers/ClientServerManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/requests/AllExplanationRequest.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/requests/WordInfoRequest.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/server/responses/WordInfoResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/events/ErrorEvent.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "services/LocalServices.hpp"
#include "tests/appcore/AppcoreFixture.hpp"
#include "tests/support/HttpPeer.hpp"

namespace appcoretest {
namespace {

using lexiquill::ClientServerManager;
using lexiquill::GeneralResponsePtr;
using platform::String;
using testsupport::HttpPeer;
using testsupport::HttpPeerReply;

// A check reply the client accepts, with exactly one correction, which the failure table counts.
const char kGoodCheck[] = R"({"corrections": [{"fromPos": 0, "toPos": 3, "suggestions": []}],
                              "info": {"writingReview": {}}})";

// One request's outcome as the client hands it over.
struct Outcome {
    int callbacks = 0;
    // The overlay's state at the moment of the callback, which shows whether it is cleared before
    // or after the hand-over.
    bool overlayDuringCallback = false;
    // Stays null when no callback came.
    GeneralResponsePtr record;
};

class ClientTest : public AppcoreFixture {
protected:
    void SetUp() override {
        AppcoreFixture::SetUp();
        // Every test starts on a known screen, so a silent failure can be recognised by current()
        // still being WriterScreen.
        onTheWriterScreen();
    }
    void TearDown() override {
        // The engine is registered globally, so it is dropped here; otherwise the next test would
        // start with one.
        pimora::Analytics::resetForTests();
        AppcoreFixture::TearDown();
    }
    // Sends the request; the outcome fills as the client answers.
    std::shared_ptr<Outcome> send(const lexiquill::GeneralRequestPtr& request,
                                  std::function<void(const GeneralResponsePtr&)> also = {}) {
        // Shared with the callback, because the answer comes after send() has returned and may
        // come after the test has let go of it.
        auto outcome = std::make_shared<Outcome>();
        ClientServerManager::Instance().sendRequest(request, [this, outcome, also](const GeneralResponsePtr& r) {
            ++outcome->callbacks;
            outcome->overlayDuringCallback = loadingShown();
            outcome->record = r;
            // Runs last, so the outcome is already complete if this throws.
            if (also) also(r);
        });
        return outcome;
    }
    bool settled() { return ClientServerManager::Instance().waitingLoads() == 0; }
    // An initialised engine whose reports wait in its queue (its service is never reached).
    std::shared_ptr<pimora::Vexlo> analytics() {
        pimora::Vexlo::setServiceUrl(u"http://127.0.0.1:1/API/");
        auto engine = pimora::Vexlo::create();
        engine->init(u"token");
        // From here on the client has an engine to report to. Tests that do not call analytics()
        // cover the case without one.
        pimora::Analytics::pimoraAnalytics(engine);
        return engine;
    }
};

TEST_F(ClientTest, TheFailureTableOverHttp) {
    platform::ProcessState::drop<platform::ScriptedTransport>();  // real HTTP from here on
    HttpPeer peer;
    lexiquill::Globals::checkinEndPointUrl = platform::fromUtf8(peer.url("/json"));
    auto engine = analytics();
    struct Row {
        const char* name;
        HttpPeerReply reply;
        bool refused;
        bool callback;
        bool popup;
    };
    // The last two rows carry the good body, so their silence comes from the status and the
    // connection alone. The refused row must stay last: it stops the peer, which is not started
    // again.
    const Row rows[] = {
        {"good reply", HttpPeerReply::text(kGoodCheck), false, true, false},
        {"not JSON", HttpPeerReply::text("<html>busy</html>"), false, false, true},
        {"empty body", HttpPeerReply::text(""), false, false, true},
        {"error object", HttpPeerReply::text(R"({"error": {"code": "Illegal param value", "description": "x"}})"),
         false, false, true},
        {"HTTP 500", HttpPeerReply::text(kGoodCheck, 500), false, false, false},
        {"refused", HttpPeerReply::text(kGoodCheck), true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.refused) peer.stop();
        peer.route("POST", "/json", row.reply);
        // The queue is never emptied, so each row looks at the growth and not at the total.
        const size_t queued = engine->queueLength();
        auto outcome = send(std::make_shared<lexiquill::CheckTextRequest>(u"abc"));
        EXPECT_TRUE(loadingShown());
        ASSERT_TRUE(runUntil([this] { return settled(); }));
        advance(1);
        EXPECT_EQ(outcome->callbacks, row.callback ? 1 : 0);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(current(), row.popup ? u"ErrorPopup" : u"WriterScreen");
        // A failed hand-over is reported once, after the popup's screen event.
        EXPECT_EQ(engine->queueLength() - queued, row.popup ? 2u : 0u);
        if (row.callback) {
            EXPECT_TRUE(outcome->overlayDuringCallback);
            auto record = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(outcome->record);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->corrections.size(), 1u);
        }
        // Closes the popup and lets its change end; otherwise the next row would not start from
        // WriterScreen.
        if (row.popup) {
            pimora::ScreenManager::Instance().clearPopup();
            advance(1000);
        }
    }
    // The body went as JSON, with no other header of ours.
    ASSERT_FALSE(peer.requests().empty());
    EXPECT_EQ(peer.requests()[0].header("Content-Type"), "application/json");
    EXPECT_NE(peer.requests()[0].body.find("\"action\":\"checktext\""), std::string::npos);
}

TEST_F(ClientTest, AnErrorInTheCallbackTakesTheFailurePathAndNoEngineMeansNoReport) {
    serviceAnswers(kGoodCheck);
    // send() counts the callback before this throws, so the 1 below also shows that the client
    // does not call back a second time after the failure.
    auto outcome = send(std::make_shared<lexiquill::CheckTextRequest>(u"abc"),
                        [](const GeneralResponsePtr&) { throw platform::RangeError(u"card failed"); });
    advance(50);
    EXPECT_EQ(outcome->callbacks, 1);
    EXPECT_EQ(current(), u"ErrorPopup");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(ClientServerManager::Instance().waitingLoads(), 0u);
}

TEST_F(ClientTest, ParallelRequestsShareTheOverlay) {
    platform::ScriptedTransport::instance().scriptPrefix("http://text.test/", [](const platform::TransportRequest& r) {
        // The delay is picked by the request's text, so two requests in flight at once end at 100
        // and at 300.
        const bool slow = r.body.find("slow") != std::string::npos;
        return platform::ScriptedReply::text(kGoodCheck, 200, slow ? 300 : 100);
    });
    auto slow = send(std::make_shared<lexiquill::CheckTextRequest>(u"slow"));
    auto fast = send(std::make_shared<lexiquill::CheckTextRequest>(u"fast"));
    EXPECT_EQ(ClientServerManager::Instance().waitingLoads(), 2u);
    // At 150 only the fast reply is in. The next step reaches 350, past the slow one at 300.
    advance(150);
    EXPECT_EQ(fast->callbacks, 1);
    EXPECT_EQ(slow->callbacks, 0);
    EXPECT_FALSE(loadingShown());  // the first to end clears it
    advance(200);
    EXPECT_EQ(slow->callbacks, 1);
    // The overlay does not count its requests: the fast one took it away at 100, so it was already
    // gone when the slow one ended. waitingLoads does count them.
    EXPECT_FALSE(slow->overlayDuringCallback);
}

TEST_F(ClientTest, ATimeOutIsASilentIoFailure) {
    // The reply would come at 120000, long after the client gives up. The steps below place the
    // time-out between 59000, where the overlay still shows, and 61000, where it is gone.
    serviceAnswers(kGoodCheck, 120000);
    auto outcome = send(std::make_shared<lexiquill::WordInfoRequest>(String(u"w")));
    advance(59000);
    EXPECT_TRUE(loadingShown());
    advance(2000);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(ClientServerManager::Instance().waitingLoads(), 0u);
    // Moves on to 131000, past the moment of the scripted reply, to show that a late answer is not
    // delivered after the time-out.
    advance(70000);
    EXPECT_EQ(outcome->callbacks, 0);
    EXPECT_EQ(current(), u"WriterScreen");
}

TEST_F(ClientTest, AnEndpointThatCannotBeRequestedFailsSilently) {
    lexiquill::Globals::checkinEndPointUrl = u"";
    // The failure does not come out of send() as an exception. It ends like a refused connection,
    // with the overlay and the counter cleared.
    auto outcome = send(std::make_shared<lexiquill::AllExplanationRequest>());
    advance(100);
    EXPECT_EQ(outcome->callbacks, 0);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(ClientServerManager::Instance().waitingLoads(), 0u);
    EXPECT_EQ(current(), u"WriterScreen");
}

TEST_F(ClientTest, TheErrorCheck) {
    auto& client = ClientServerManager::Instance();
    auto parse = [](const char* json) { return platform::parseJson(std::string_view(json)); };
    // An error member that is null counts as no error, just like one that is absent.
    EXPECT_FALSE(client.checkForError(parse(R"({"error": null, "explanations": {}})")));
    EXPECT_FALSE(client.checkForError(parse(R"({"explanations": {}})")));
    EXPECT_EQ(current(), u"WriterScreen");
    // A code other than the three goes to the main menu.
    screen(u"MainMenuScreen");
    EXPECT_TRUE(client.checkForError(parse(R"({"error": {"code": "Session expired", "description": "x"}})")));
    // checkForError does more than answer: it has changed the screen by the time it returns,
    // without time having to run.
    EXPECT_EQ(current(), u"MainMenuScreen");
}

TEST_F(ClientTest, AllExplanationsOncePerInitAndAnErrorObjectRoutesTwice) {
    serviceAnswers(R"({"error": null, "explanations": {"SP1": {"Rule Name": "Spelling"}}})");
    auto& parser = lexiquill::TextParserManager::Instance();
    parser.init();
    advance(50);
    EXPECT_EQ(serviceBodies().size(), 1u);
    EXPECT_EQ(serviceBodies()[0].get(u"action").asString(), u"all_explanations");
    EXPECT_TRUE(parser.explanations.get(u"SP1").isObject());
    // With the service's error object: its code first (here a popup), then the null record
    // fails and the popup takes the client's text; the table keeps what it had.
    serviceAnswers(R"({"error": {"code": "noInternet", "description": "down"}})");
    parser.init();
    advance(50);
    EXPECT_EQ(current(), u"ErrorPopup");
    EXPECT_TRUE(parser.explanations.get(u"SP1").isObject());
    EXPECT_EQ(errorPopup->resets, 2);  // opened, then opened again over itself
}

TEST_F(ClientTest, AGoodReplyFromTheLocalService) {
    platform::ProcessState::drop<platform::ScriptedTransport>();  // real HTTP from here on
    services::LocalServices service;
    service.start();
    lexiquill::Globals::checkinEndPointUrl = platform::fromUtf8(service.url("/json"));
    // "This is " takes up 8 characters, so "teh" covers positions 8, 9 and 10. The end position is
    // exclusive, hence the 8 and 11 looked for below.
    auto check = send(std::make_shared<lexiquill::CheckTextRequest>(u"This is teh text & it are <fine>."));
    auto all = send(std::make_shared<lexiquill::AllExplanationRequest>());
    // Both requests are under way together, so this waits until the counter has dropped for the
    // two of them.
    ASSERT_TRUE(runUntil([this] { return settled(); }, 20000));
    ASSERT_EQ(check->callbacks, 1);
    auto record = std::dynamic_pointer_cast<lexiquill::CheckTextResponse>(check->record);
    ASSERT_NE(record, nullptr);
    bool found = false;
    for (const auto& c : record->corrections)
        found = found || (c->fromPos == 8 && c->toPos == 11 && c->type == u"spelling");
    EXPECT_TRUE(found);
    EXPECT_EQ(current(), u"WriterScreen");
    ASSERT_EQ(all->callbacks, 1);
    ASSERT_NE(all->record, nullptr);
}

}  // namespace
}  // namespace appcoretest

namespace appcoretest {
namespace {

TEST(ClientReportTest, TheDescriptionOfWhatWasRaised) {
    // The parameter is taken by value with its own type, so the exception pointer holds exactly
    // that type and reportOf can tell them apart.
    auto of = [](auto raised) { return ClientServerManager::reportOf(std::make_exception_ptr(raised)); };
    platform::TypeError withStack(u"no record");
    withStack.stack = u"at f()";
    auto r = of(withStack);
    ASSERT_TRUE(r);
    // The name and the message are each followed by a space, which leaves one at the end. An empty
    // part adds nothing, not even its space: see "RangeError " and the empty text below.
    EXPECT_EQ(r->description, u"TypeError no record ");
    EXPECT_EQ(r->stack, u"at f()");
    platform::Error bare(u"", u"", 0);
    EXPECT_EQ(of(bare)->description, u"");
    EXPECT_EQ(of(platform::RangeError())->description, u"RangeError ");
    auto e = of(platform::ErrorEvent(u"error", false, false, u"went wrong"));
    EXPECT_EQ(e->description, u"error went wrong ");
    // An error event has no stack of its own here, so its text is used for both fields.
    EXPECT_EQ(e->stack, u"went wrong");
    EXPECT_EQ(of(std::runtime_error("boom"))->description, u"Error boom ");
    // A raised value that is neither an error nor an event gives no report at all, so callers must
    // test the result before reading it.
    EXPECT_FALSE(of(42));
}

}  // namespace
}  // namespace appcoretest
