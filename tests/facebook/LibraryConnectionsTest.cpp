/*
 * Runs the mobile, desktop and web connections through login, profile read, friends, posts,
 * dialogs and logout against the local Graph peer. LibraryTest builds a connection, counts init's
 * answers in `completed` and `failed`, and runs the loop until a callback or a recorded request
 * shows that the step is over. Tests then compare the connection's state with the requests the
 * peer received. A reply or outcome has to be set on the peer before the call that meets it, and
 * both counters start again at zero with each initConnection.
 */
#include <gtest/gtest.h>

#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/interfaces/IFacebookInstance.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionDesktop.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionMobile.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionWeb.hpp"
#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "platform/extensions/WebView.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;
using pimora::FacebookCommon;
using pimora::IFacebook;
using Outcome = peers::GraphPeer::Outcome;
using testsupport::HttpPeerReply;

// Chooses the connection class. makeConnection switches over it, while kindName calls anything
// that is neither Mobile nor Desktop "web", so a new value needs both of them changed.
enum class Kind { Mobile, Desktop, Web };

// The connection comes back without init having been called, which lets the friends tests begin
// with one that has no login yet.
std::shared_ptr<FacebookCommon> makeConnection(Kind kind) {
    switch (kind) {
        case Kind::Mobile: return std::make_shared<pimora::FacebookConnectionMobile>();
        case Kind::Desktop: return std::make_shared<pimora::FacebookConnectionDesktop>();
        case Kind::Web: return std::make_shared<pimora::FacebookConnectionWeb>();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new Kind is left out.
    return nullptr;
}

const char* kindName(Kind k) { return k == Kind::Mobile ? "mobile" : k == Kind::Desktop ? "desktop" : "web"; }

class LibraryTest : public FacebookPeerTest {
protected:
    // Replaced for each case in the looping tests, which drops the fixture's share in the
    // connection before it.
    std::shared_ptr<FacebookCommon> fb;
    std::shared_ptr<Stage> stage = platform::make<Stage>(450, 800);
    // Counters rather than flags, so that an init answered twice, or both ways, shows up.
    int completed = 0;
    int failed = 0;

    // The counters are cleared and the printout hook is set before init, so an answer or a printed
    // line that comes while init is still running is not lost. The callbacks write to the
    // fixture's own counters, so a late answer from an earlier connection would be counted in the
    // current case.
    void initConnection(Kind kind) {
        completed = failed = 0;
        fb = makeConnection(kind);
        fb->printoutCallback(printout());
        fb->init(S(peers::GraphPeer::APP_ID), [this] { ++completed; },
                 [this](const IFacebook::Text&) { ++failed; }, stage);
    }
    // True means that init has answered, whether by success or by failure; a refused login also
    // returns true. Callers look at `completed`, `failed` or isLogged() to tell which. False means
    // that neither callback ran within waitFor's limit.
    bool loggedIn(Kind kind) {
        initConnection(kind);
        return waitFor([&] { return completed + failed > 0; });
    }
    // Keeps the list's order, which the sorting checks rely on. A value that is not an array gives
    // an empty vector, so it fails a comparison instead of throwing here.
    static std::vector<String> names(const Value& list) {
        std::vector<String> out;
        if (list.isArray())
            for (const Value& f : list.asArray()) out.push_back(f.get(u"name").toString());
        return out;
    }
};

TEST_F(LibraryTest, InitLogsInOnTheOAuthPageAndReadsTheUser) {
    struct Case {
        Kind kind;
        Outcome outcome;
        bool completes;
    };
    for (const Case& c : {Case{Kind::Mobile, Outcome::Success, true}, Case{Kind::Desktop, Outcome::Success, true},
                          Case{Kind::Web, Outcome::Success, true}, Case{Kind::Mobile, Outcome::Refuse, false},
                          Case{Kind::Desktop, Outcome::Refuse, false}, Case{Kind::Web, Outcome::Stall, false}}) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " " + std::to_string(static_cast<int>(c.outcome)));
        // Set before the login starts, since init opens the OAuth page that this outcome decides.
        peer->setLoginOutcome(c.outcome);
        ASSERT_TRUE(loggedIn(c.kind));
        // loggedIn returns at the first answer. Running what is still queued gives a second or
        // contradictory answer the chance to reach the counters before they are compared.
        rt().drain();
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        EXPECT_EQ(failed, c.completes ? 0 : 1);
        EXPECT_EQ(fb->isLogged(), c.completes);
        // A failed login leaves no user, token or session to compare, so the remaining checks
        // apply to the successful cases alone.
        if (!c.completes) continue;
        EXPECT_EQ(fb->userId(), std::optional<String>(u"7300519"));
        EXPECT_EQ(fb->firstName(), std::optional<String>(u"Ada"));
        EXPECT_EQ(fb->userEmail(), std::optional<String>(u"ada.quill@example.org"));
        // The peer serves all the cases of this test, so the newest request is taken as the one
        // this case made.
        auto me = peer->requests("/me").back();
        EXPECT_EQ(me.header("Authorization"), std::string("OAuth ") + peers::GraphPeer::TOKEN);
        // Only the mobile connection names the fields it wants; for the other two the parameter
        // has to read as empty.
        EXPECT_EQ(me.param("fields"), c.kind == Kind::Mobile ? "gender,email,first_name,last_name,name,birthday,id" : "");
        auto oauth = peer->requests("/dialog/oauth").back();
        EXPECT_EQ(oauth.param("client_id"), peers::GraphPeer::APP_ID);
        // 27 characters is the length of the two permissions with their commas (15 + 12). Whatever
        // follows them in the scope is not compared.
        EXPECT_EQ(oauth.param("scope").substr(0, 27), "publish_stream,user_photos,");
        auto user = fb->userDesc();
        ASSERT_NE(user, nullptr);
        // The social id is the Graph id 7300519 with "fb_" in front, while userId() gives it bare.
        EXPECT_EQ(user->SocialID, std::optional<String>(u"fb_7300519"));
        EXPECT_EQ(user->Locale, std::optional<String>(u"en_GB"));
        // The instance is the connection's own client, holding the login.
        EXPECT_EQ(fb->facebookInstance()->getSession().get(u"accessToken").toString(), S(peers::GraphPeer::TOKEN));
        if (c.kind == Kind::Mobile) continue;  // the mobile logout runs in a web view: its own test
        int loggedOut = 0;
        fb->logout([&](const Value& answer) {
            EXPECT_TRUE(answer.toBoolean());
            ++loggedOut;
        });
        // The logged state drops as soon as logout returns, before its callback. The client's
        // access token is checked only after the callback has come.
        EXPECT_FALSE(fb->isLogged());
        ASSERT_TRUE(waitFor([&] { return loggedOut == 1; }));
        EXPECT_FALSE(fb->facebookInstance()->getSession().has(u"accessToken"));
    }
}

// The reply has two different gaps: the e-mail is absent and the name is present as null. Both
// leave a filled optional that holds a word, so a caller testing only for an empty optional would
// take "undefined" for an address.
TEST_F(LibraryTest, MissingUserFieldsReadAsTheRuntimesTexts) {
    peer->override("/me", [] {
        HttpPeerReply r = HttpPeerReply::text(R"({"id":"7300519","name":null,"first_name":"Ada"})");
        r.contentType = "application/json";
        return r;
    }());
    ASSERT_TRUE(loggedIn(Kind::Desktop));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(fb->userEmail(), std::optional<String>(u"undefined"));
    EXPECT_EQ(fb->fullName(), std::optional<String>(u"null"));
    EXPECT_EQ(fb->firstName(), std::optional<String>(u"Ada"));
}

// The body is sent exactly as given and is not checked, so lists, bare values and broken text can
// all be served under the JSON type.
HttpPeerReply jsonReply(std::string body, int status = 200) {
    HttpPeerReply r = HttpPeerReply::text(std::move(body), status);
    r.contentType = "application/json";
    return r;
}

// Another user, as another origin (or a redirect's body) would give it.
constexpr const char* kStranger = R"({"id":"666","first_name":"Mallory","email":"m@elsewhere.test"})";

// `to` goes into the Location header unchanged, so callers pass a full address. The status is a
// parameter because 301, 302 and 307 are all tried.
HttpPeerReply redirectTo(const std::string& to, int status) {
    // The body is the stranger: a client that took a redirect's body would read it.
    HttpPeerReply r = jsonReply(kStranger, status);
    r.headers.emplace_back("Location", to);
    return r;
}

// Whatever "/me" answers, init answers exactly once, and so does the friends login: a result
// (an object, a list or anything the reply reads as) stores the user's fields, undefined ones
// included, and completes; a reply that gives no result (not JSON, a bare value, an error
// status, a redirect: Graph requests follow none, to another origin least of all) fails.
TEST_F(LibraryTest, EveryAnswerOfMeIsAnsweredOnce) {
    peers::GraphPeer elsewhere;  // another origin, which must never be asked: it answers anyone
    elsewhere.override("/me", jsonReply(kStranger));
    const std::string away = elsewhere.base() + "/me";
    struct Case {
        const char* name;
        HttpPeerReply reply;
        // True when the reply counts as a result: init completes and the missing fields read
        // "undefined". False when init fails and the fields stay empty optionals.
        bool stored;
    };
    // The stored cases also show that fields are read from the top level only: Eve's first_name
    // sits inside a list element, so the user's first name still becomes "undefined", not "Eve".
    const std::vector<Case> cases = {
        {"a list", jsonReply(R"([{"first_name":"Eve","id":"1"}])"), true},
        {"an empty list", jsonReply("[]"), true},
        {"a data list", jsonReply(R"({"data":[{"first_name":"Eve"}]})"), true},
        {"a number", jsonReply("42"), false},
        {"a text", jsonReply(R"("Eve")"), false},
        {"null", jsonReply("null"), false},
        {"no JSON", HttpPeerReply::text("<html>"), false},
        {"an error status", jsonReply(R"({"error":{"message":"down","code":2}})", 500), false},
        {"a redirect to another origin", redirectTo(away, 302), false},
        {"a temporary redirect to another origin", redirectTo(away, 307), false},
        {"a redirect on the same host", redirectTo(toUtf8(base()) + "/me/friends", 301), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same reply is met twice in a case, by init's read of the user and by the friends
        // login further down.
        peer->override("/me", c.reply);

        // EXPECT instead of ASSERT, so that one unanswered reply does not keep the remaining cases
        // from running.
        EXPECT_TRUE(loggedIn(Kind::Desktop)) << "init was left unanswered";
        // The condition never holds, so the loop runs to its limit. A second answer arriving late
        // would then be in the counts compared below.
        rt().runUntil([] { return false; }, 300, 300);
        EXPECT_EQ(completed, c.stored ? 1 : 0);
        EXPECT_EQ(failed, c.stored ? 0 : 1);
        // Holds for the failing replies too: the OAuth login itself succeeded, and only the read
        // of the user went wrong.
        EXPECT_TRUE(fb->isLogged());
        EXPECT_EQ(fb->firstName(), c.stored ? std::optional<String>(u"undefined") : std::nullopt);
        EXPECT_EQ(fb->userEmail(), c.stored ? std::optional<String>(u"undefined") : std::nullopt);

        // The friends login reads "/me" too, and sends the friends request again either way.
        fb = makeConnection(Kind::Desktop);
        // Stays undefined until the list callback runs, which is what the wait below tests.
        Value users;
        int friendsFailed = 0;
        fb->getAppUsersFriends([&](const Value& list) { users = list; },
                               [&](const IFacebook::Text&) { ++friendsFailed; });
        EXPECT_TRUE(waitFor([&] { return !users.isUndefined(); }));
        rt().runUntil([] { return false; }, 300, 300);
        // With an unusable reply both callbacks run: the failure is reported once, and the list
        // still arrives, as the wait above has shown. Callers cannot treat the two as
        // alternatives.
        EXPECT_EQ(friendsFailed, c.stored ? 0 : 1);
        EXPECT_EQ(fb->firstName(), c.stored ? std::optional<String>(u"undefined") : std::nullopt);
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

// A post is not sent on to where a redirect points (its body is the user's message), and its
// statuses are not read; pictures, as pages, still follow theirs.
TEST_F(LibraryTest, PostsFollowNoRedirectPicturesDo) {
    peers::GraphPeer elsewhere;
    elsewhere.override("/me/feed", jsonReply(R"({"id":"666_1"})"));
    ASSERT_TRUE(loggedIn(Kind::Web));
    // By the HTTP rules a 307 asks for the same POST with its body again, while a 302 is commonly
    // followed with a GET. The two would leak differently, so both are tried.
    for (int status : {307, 302}) {
        SCOPED_TRACE(status);
        peer->override("/me/feed", redirectTo(elsewhere.base() + "/me/feed", status));
        // The first round's warning stays in `lines`, so the second round has to wait for the
        // count to grow, not just for it to be above zero.
        const size_t warned = lineCount(u"[Pimora Facebook] Operation failed.");
        fb->postOnWall(u"my message");
        ASSERT_TRUE(waitFor([&] { return lineCount(u"[Pimora Facebook] Operation failed.") > warned; }));
    }
    EXPECT_TRUE(peer->requests("/me/statuses").empty());
    EXPECT_TRUE(elsewhere.requests().empty());

    // The redirect's own body is JSON and no picture, so a photo can only come from the address it
    // points to.
    peer->override("/proxy/picture.png", redirectTo(toUtf8(base()) + "/7300519/picture", 302));
    pimora::UserDesc user;
    user.PhotoURL(base() + u"/proxy/picture.png");
    EXPECT_TRUE(waitFor([&] { return user.hasPhoto(); }));
}

TEST_F(LibraryTest, FriendsArriveSortedAreHeldAndFailuresReachTheFriendsCallback) {
    ASSERT_TRUE(loggedIn(Kind::Desktop));
    Value got;
    int friendsFailed = 0;
    auto onFail = [&](const IFacebook::Text&) { ++friendsFailed; };
    EXPECT_TRUE(fb->getAllFriends([&](const Value& list) { got = list; }, onFail));
    ASSERT_TRUE(waitFor([&] { return !got.isUndefined(); }));
    // Names are ordered by character code, not alphabetically: capitals come before small letters,
    // so "Zoe" stands ahead of "bea".
    EXPECT_EQ(names(got), (std::vector<String>{u"Al", u"Zoe", u"bea", u"cy"}));
    EXPECT_EQ(peer->requests("/me/invitable_friends").back().param("fields"), "installed,name,picture");
    EXPECT_TRUE(fb->isReady());
    Value cached;
    // The loop is not run between this call and the check, so the held list has to be handed over
    // inside the call. It is the very same list value, and the peer still counts one request.
    EXPECT_TRUE(fb->getAllFriends([&](const Value& list) { cached = list; }, onFail));
    EXPECT_TRUE(cached.strictEquals(got));
    EXPECT_EQ(peer->requests("/me/invitable_friends").size(), 1u);

    Value users;
    fb->getAppUsersFriends([&](const Value& list) { users = list; }, onFail);
    ASSERT_TRUE(waitFor([&] { return !users.isUndefined(); }));
    EXPECT_EQ(names(users), (std::vector<String>{u"Bo", u"Zoe"}));

    HttpPeerReply stall = HttpPeerReply::text("[]");
    stall.stallMs = 5000;  // beyond the transfers' time-out
    // One reply for each way to fail: a body that does not parse, an error status, and an answer
    // that comes too late.
    for (HttpPeerReply reply : {HttpPeerReply::text("not json at all"), HttpPeerReply::text("{\"error\":{}}", 500), stall}) {
        peer->override("/me/friends", reply);
        // onFail's counter runs on through all the rounds, so each round waits for it to pass its
        // own starting value.
        int before = friendsFailed;
        fb->getAppUsersFriends([&](const Value&) { ADD_FAILURE() << "answered from a broken reply"; }, onFail);
        ASSERT_TRUE(waitFor([&] { return friendsFailed > before; }));
        EXPECT_EQ(failed, 0) << "init's failure callback hears nothing of it";
    }
    // Each of the three rounds logs its failure, but only the stalled one may give the time-out as
    // the reason.
    EXPECT_GE(lineCount(u"failed: '"), 3u);
    EXPECT_EQ(lineCount(u"failed: 'The request timed out.'"), 1u);
    // A missing list callback is refused with an exception at the call itself, not reported
    // through onFail.
    EXPECT_THROW(fb->getAllFriends(nullptr, onFail), Error);
}

// There is no init here: asking for friends without a login starts one, and the request is sent
// again afterwards. Had the wrong request been repeated, the names would be Al, Zoe, bea and cy.
TEST_F(LibraryTest, AFriendsLoginRepeatsTheRequestThatStartedIt) {
    fb = makeConnection(Kind::Desktop);
    Value users;
    fb->getAppUsersFriends([&](const Value& list) { users = list; }, [](const IFacebook::Text&) {});
    ASSERT_TRUE(waitFor([&] { return !users.isUndefined(); }));
    EXPECT_EQ(names(users), (std::vector<String>{u"Bo", u"Zoe"})) << "the app users, not the invitable friends";
    EXPECT_TRUE(fb->isLogged());
    EXPECT_EQ(peer->requests("/me/invitable_friends").size(), 0u);
}

TEST_F(LibraryTest, PostsSendTheirFieldsAndAStatusReadCompletesAStage) {
    ASSERT_TRUE(loggedIn(Kind::Web));
    // The link carries its own "&" and "=", so it arrives in one piece only if it was encoded;
    // otherwise "x=2" would be read as a separate field.
    fb->postVideo(u"look", u"http://videos.example/v?id=1&x=2", String(u"My video"), std::nullopt, String(u"desc"));
    // The statuses are read after the post has succeeded, so once that request is seen the post is
    // already on record.
    ASSERT_TRUE(waitFor([&] { return peer->requests("/me/statuses").size() == 1; }));
    auto post = peer->requests("/me/feed").back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.param("link"), "http://videos.example/v?id=1&x=2");
    EXPECT_EQ(post.param("message"), "look");
    EXPECT_EQ(post.param("name"), "My video");
    EXPECT_EQ(post.param("description"), "desc");
    // The fourth argument was left out. Counting the key tells a caption that was not sent from
    // one sent empty.
    EXPECT_EQ(post.params.count("caption"), 0u);
    EXPECT_EQ(completed, 1) << "the stages past the first complete nothing";

    Value answer;
    fb->achievementPublish(S(peers::GraphPeer::APP_ID), S(peers::GraphPeer::APP_SECRET),
                           [&](const Value& r, const Value&) { answer = r; });
    ASSERT_TRUE(waitFor([&] { return !answer.isUndefined(); }));
    EXPECT_TRUE(answer.get(u"success").toBoolean()) << "the app token arrives whole, its reserved characters encoded";
}

TEST_F(LibraryTest, RetiredQueriesAndMissingDialogsThrow) {
    for (Kind kind : {Kind::Mobile, Kind::Desktop, Kind::Web}) {
        fb = makeConnection(kind);
        try {
            // The connection has not been initialised, so the exception depends on no login, and
            // the last check shows that no request went out.
            fb->fqlQuery(u"SELECT uid FROM user", nullptr);
            ADD_FAILURE();
        } catch (const Error& e) {
            // Only the first 39 characters are compared, which leaves the rest of the message free
            // to change.
            EXPECT_EQ(e.message.substr(0, 39), u"FQL has been removed in v2.1, and can n");
        }
        if (kind != Kind::Mobile) {
            try {
                fb->showDialogue(u"/feed", nullptr);
                ADD_FAILURE();
            } catch (const Error& e) {
                EXPECT_EQ(e.message, u"Not implemented yet!");
            }
        }
    }
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(LibraryTest, MobileInviteDialogsAnswerByTheirRedirect) {
    struct Case {
        Outcome outcome;
        // Three different requests come from this: ids are joined with commas into "to", no list
        // at all sends "filters" instead, and an empty list sends neither ids nor filters.
        IFacebook::UserList users;
        std::string to;
        bool filters;
        String reason;  // "" for an answer with variables
        bool disposalThrows = false;
    };
    const std::vector<Case> cases = {
        {Outcome::Success, std::vector<String>{u"2002", u"2003"}, "2002,2003", false, u""},
        {Outcome::Success, std::nullopt, "", true, u""},
        {Outcome::Success, std::vector<String>{}, "", false, u""},
        {Outcome::Refuse, std::nullopt, "", true, u"user_denied", true},
        {Outcome::Stall, std::nullopt, "", true, u"error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        ASSERT_TRUE(loggedIn(Kind::Mobile));
        peer->setDialogOutcome(c.outcome);
        int answers = 0;
        Value vars, reason;
        fb->invite(u"join me", u"Invite", [&](const Value& v, const Value& r) {
            ++answers;
            vars = v;
            reason = r;
        }, c.users);
        auto* mobile = static_cast<pimora::FacebookConnectionMobile*>(fb.get());
        // The dialog's view exists as soon as invite returns. The disposal switch must be set now,
        // before the loop runs, because the answer disposes of the view.
        ASSERT_NE(mobile->webView(), nullptr);
        mobile->webView()->throwOnDispose = c.disposalThrows;
        ASSERT_TRUE(waitFor([&] { return answers > 0; }));
        // Some more virtual time, so that a second answer to the same dialog would be counted.
        rt().advance(100);
        EXPECT_EQ(answers, 1);
        auto dialog = peer->requests("/dialog/apprequests").back();
        EXPECT_EQ(dialog.param("to"), c.to);
        EXPECT_EQ(dialog.params.count("filters"), c.filters ? 1u : 0u);
        EXPECT_EQ(dialog.param("display"), "touch");
        EXPECT_EQ(dialog.param("app_id"), peers::GraphPeer::APP_ID);
        EXPECT_EQ(dialog.param("redirect_uri"), toUtf8(base()) + "/connect/login_success.html");
        if (c.reason.empty()) {
            // These values come from the peer's redirect and do not echo the request: they are the
            // same in the cases that sent no ids.
            EXPECT_EQ(vars.get(u"request").toString(), u"77");
            EXPECT_EQ(vars.get(u"to").toString(), u"2002,2003") << "read without the \"#_=_\" tail";
            EXPECT_TRUE(reason.isUndefined());
        } else {
            // A dialog gives either variables or a reason, never both. The refusal passes on the
            // peer's own word, and the stalled page gives a plain "error".
            EXPECT_TRUE(vars.isUndefined());
            EXPECT_EQ(reason.toString(), c.reason);
        }
        if (c.disposalThrows)
            EXPECT_EQ(logCount(u"disposal failed"), 1u) << "a failing disposal is traced and ignored";
        else
            EXPECT_TRUE(mobile->webView()->disposed()) << "the dialog's view is gone";
    }
}

TEST_F(LibraryTest, MobileLogoutWalksTheSitesLogoutPageToItsRoot) {
    ASSERT_TRUE(loggedIn(Kind::Mobile));
    int done = 0;
    fb->logout([&](const Value&) { ++done; });
    EXPECT_FALSE(fb->isLogged());
    ASSERT_TRUE(waitFor([&] { return done > 0; }));
    auto logout = peer->requests("/logout.php").back();
    // The site is told to return to its root, and arriving there is what the view takes as the end
    // of the logout.
    EXPECT_EQ(logout.param("next"), toUtf8(base()));
    EXPECT_EQ(logout.param("access_token"), peers::GraphPeer::TOKEN);
    EXPECT_EQ(logout.param("confirm"), "1");
    EXPECT_EQ(peer->requests("/").size(), 0u) << "the root address ends the logout as soon as the view reaches it";

    peer->override("/logout.php", HttpPeerReply::text("down", 503));
    // The connection is already logged out by now, yet a further logout still has to call back.
    fb->logout([&](const Value&) { ++done; });
    ASSERT_TRUE(waitFor([&] { return done > 1; })) << "a page error ends the logout too";
}

TEST_F(LibraryTest, PicturesOfIds) {
    pimora::FacebookConnectionMobile mobile;
    // Read at run time because the fixture has pointed it at the peer; a written-out address would
    // not match.
    const String g = pimora::FacebookSettings::GRAPH_URL;
    // The "fb_" of a social id is removed before the address is built, while a bare id is used as
    // it is. Without a size the picture is "small".
    EXPECT_EQ(mobile.getImageURLById(u"fb_123", u"large"), g + u"/123/picture?type=large");
    EXPECT_EQ(mobile.getImageURLById(u"456"), g + u"/456/picture?type=small");
}

}  // namespace
}  // namespace facebooktest
