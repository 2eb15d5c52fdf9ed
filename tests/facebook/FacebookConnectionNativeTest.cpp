/*
 * Drives the native Facebook connection over a fake extension whose answers each test chooses
 * beforehand. A request is recorded by the fake inside the call, and its outcome usually arrives
 * later as an event, so tests check the arguments first, drain the loop and then look at the
 * callbacks. The fake is installed before the connection is built, and start() takes both to an
 * initialised or logged-in state. Shared callbacks gather completions and failures, which shows
 * whether an outcome reached the operation it belongs to and no other.
 */
#include <gtest/gtest.h>

#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"
#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "platform/extensions/FacebookExtensionEvent.hpp"
#include "platform/extensions/FakeFacebookExtension.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;
using pimora::FacebookConnectionNative;
using pimora::FacebookSettings;
using Answer = FakeFacebookExtension::Answer;


class NativeTest : public FacebookTest {
protected:
    std::shared_ptr<FakeFacebookExtension> fake;
    std::unique_ptr<FacebookConnectionNative> fb;
    int completed = 0;
    // A failure without a message is kept as nullopt, which the login test tells apart from one
    // with text.
    std::vector<std::optional<String>> failures;

    FacebookConnectionNative::Callback onComplete() {
        return [this] { ++completed; };
    }
    FacebookConnectionNative::FailCallback onFail() {
        return [this](const std::optional<String>& m) { failures.push_back(m); };
    }
    void initConnection(const String& suffix = u"") {
        fb->init(String(u"123456789012345"), onComplete(), onFail(), nullptr, false, std::nullopt, suffix);
    }
    // An installed fake, a connection initialised over it and (when asked) logged in.
    void start(bool loggedIn) {
        fake = FakeFacebookExtension::install();
        // The five friends cover the forms the installed flag can take: true and false as booleans
        // and as strings, and missing. Their names mix upper and lower case so that the sort order
        // shows.
        fake->friends = Value::array({Value::object({{u"name", u"bea"}, {u"installed", true}}),
                                      Value::object({{u"name", u"Zoe"}, {u"installed", u"true"}}),
                                      Value::object({{u"name", u"Al"}, {u"installed", false}}),
                                      Value::object({{u"name", u"cy"}, {u"installed", u"false"}}),
                                      Value::object({{u"name", u"Di"}})});
        fb = std::make_unique<FacebookConnectionNative>();
        initConnection();
        // A successful init already calls onComplete once. Without the reset, the check for
        // exactly one completion after login would see two.
        completed = 0;
        if (loggedIn) {
            fb->login(onComplete(), onFail());
            rt().drain();
            // A failed ASSERT leaves only start(), and the calling test goes on.
            ASSERT_EQ(completed, 1);
            completed = 0;
        }
    }
    static std::vector<String> names(const Value& list) {
        std::vector<String> out;
        for (const Value& f : list.asArray()) out.push_back(f.get(u"name").toString());
        return out;
    }
};

TEST_F(NativeTest, WithoutTheExtensionInitIsSilentAndCallsNothing) {
    FacebookConnectionNative native;
    EXPECT_FALSE(FacebookConnectionNative::isSupported());
    EXPECT_NO_THROW(native.init(String(u"1"), onComplete(), onFail()));
    // Gives a late callback time to appear before the counts are read.
    rt().advance(100);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(lineCount(u"Extension is not supported on this platform."), 2u);
}

TEST_F(NativeTest, InitAnswersAtOnceByTheDevicesAvailability) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        // The counters belong to the fixture and not to the loop, so the first round's completion
        // would otherwise be counted in the second.
        completed = 0;
        failures.clear();
        fake = FakeFacebookExtension::install();
        fake->facebookAvailable = available;
        fb = std::make_unique<FacebookConnectionNative>();
        // Building the connection must send nothing to the extension; init is the first step that
        // does.
        EXPECT_TRUE(fake->calls().empty()) << "construction touches the extension";
        initConnection(u"lite");
        EXPECT_EQ(completed, available ? 1 : 0);
        if (available) {
            EXPECT_TRUE(failures.empty());
            ASSERT_EQ(fake->lastArgs(u"init").size(), 2u);
            EXPECT_EQ(fake->lastArgs(u"init")[0].toString(), u"123456789012345");
            EXPECT_EQ(fake->lastArgs(u"init")[1].toString(), u"lite");
        } else {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0], std::optional<String>(u"Facebook not supported on this device"));
            // Availability is asked before the extension is initialised, so on a device without
            // Facebook its init is not reached.
            EXPECT_EQ(fake->callCount(u"init"), 0u);
            EXPECT_EQ(lineCount(u"Warning: Facebook not supported on this device."), 1u);
        }
    }
}

TEST_F(NativeTest, LoginAsksForTheReadPermissionsAndAnswersByTheExtensionsEvent) {
    struct Case {
        Answer answer;
        int completes;
        int fails;
    };
    // Success is the one outcome that completes a login. A cancel, an error and a logged-out event
    // arriving while the login is pending all end in the failure callback.
    for (const Case& c : {Case{Answer::Succeed, 1, 0}, Case{Answer::Cancel, 0, 1}, Case{Answer::Fail, 0, 1},
                          Case{Answer::LogOut, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        start(false);
        failures.clear();
        fake->loginAnswer = c.answer;
        fb->login(onComplete(), onFail());
        // Callers may rely on login() returning before either callback runs. Both counters are
        // still zero here and change in the drain below.
        EXPECT_EQ(completed + failures.size(), 0u) << "answers never come inside the call";
        rt().drain();
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(static_cast<int>(failures.size()), c.fails);
        // None of the three failing outcomes passes a message on.
        if (c.fails) { EXPECT_EQ(failures[0], std::nullopt); }
        EXPECT_EQ(fb->IsLogged(), c.completes == 1);
        EXPECT_EQ(fake->lastArgs(u"authenticateWithReadPermissions").at(0).toString(),
                  u"publish_stream,user_photos,user_website,user_status,user_about_me,email,user_birthday,"
                  u"friends_relationships,user_relationships");
    }
    // With publish_actions and email configured, the read request asks for email alone;
    // publish_actions is filtered out.
    FacebookSettings::EXTENDED_PERMISSIONS->assign({u"publish_actions", u"email"});
    start(false);
    fb->login(onComplete(), onFail());
    EXPECT_EQ(fake->lastArgs(u"authenticateWithReadPermissions").at(0).toString(), u"email");
}

TEST_F(NativeTest, ALoginAlreadyHeldIsAnsweredFromTheUsersOwnRecord) {
    start(false);
    // Setting the flag on the fake stands for a session that existed before the connection was
    // made, so no login event will come.
    fake->authenticated = true;
    // The first and last names sit inside the nested properties object, and firstName() below must
    // still find them there.
    fake->profile = Value::object({{u"id", u"7300519"},
                                   {u"name", u"Ada Quill"},
                                   {u"gender", u"female"},
                                   {u"email", u"ada.quill@example.org"},
                                   {u"properties", Value::object({{u"first_name", u"Ada"}, {u"last_name", u"Quill"}})}});
    // The comma-separated string is split into a list for the extension, so "id,name" arrives as
    // an array of two.
    FacebookSettings::USER_FIELDS = u"id,name";
    fb->login(onComplete(), onFail());
    EXPECT_EQ(fake->callCount(u"authenticateWithReadPermissions"), 0u);
    ASSERT_EQ(fake->lastArgs(u"requestUserProfile").size(), 1u);
    EXPECT_EQ(fake->lastArgs(u"requestUserProfile")[0].length(), 2u);
    rt().drain();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(fb->userId(), std::optional<String>(u"7300519"));
    EXPECT_EQ(fb->firstName(), std::optional<String>(u"Ada"));
    auto user = fb->userDesc();
    ASSERT_NE(user, nullptr);
    // The social ID is the user's ID with "fb_" in front, and it serves as the user name as well.
    EXPECT_EQ(user->SocialID, std::optional<String>(u"fb_7300519"));
    EXPECT_EQ(user->UserName, user->SocialID);
    // The profile holds no picture, so the address is built from the graph URL and the ID.
    EXPECT_EQ(user->PhotoURL(), std::optional<String>(FacebookSettings::GRAPH_URL + u"/7300519/picture?type=large"));
}

TEST_F(NativeTest, FriendsAreSortedByCodeUnitsHeldAndFilteredByInstalled) {
    start(false);
    int answered = 0;
    EXPECT_FALSE(fb->getAllFriends(nullptr, onFail()));
    // True here does not mean that a request went out. Nobody is logged in, so the extension is
    // not called; the two calls together leave one failure and one line.
    EXPECT_TRUE(fb->getAllFriends([&](const Value&) { ++answered; }, onFail()));
    EXPECT_EQ(fake->callCount(u"requestFriends"), 0u) << "nothing is sent without a login";
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(lineCount(u"Not logged in to facebook"), 1u);

    fb->login(onComplete(), onFail());
    rt().drain();
    Value got;
    EXPECT_TRUE(fb->getAllFriends([&](const Value& list) { got = list; }, onFail()));
    EXPECT_EQ(fake->lastArgs(u"requestFriends").at(0).get(u"fields").toString(), u"installed,name,picture");
    // While the friends request is pending the connection is not ready. It becomes so when the
    // list arrives.
    EXPECT_FALSE(fb->isReady());
    rt().drain();
    // Code units put all capitals before small letters: Z is 0x5A and b is 0x62, so "Zoe" comes
    // ahead of "bea". A sort that ignores case would give Al, bea, cy, Di, Zoe.
    EXPECT_EQ(names(got), (std::vector<String>{u"Al", u"Di", u"Zoe", u"bea", u"cy"}));
    EXPECT_TRUE(fb->isReady());
    Value again;
    EXPECT_TRUE(fb->getAllFriends([&](const Value& list) { again = list; }, onFail(), false));
    EXPECT_TRUE(again.strictEquals(got)) << "the held list answers at once, whatever checkForCache says";
    EXPECT_EQ(fake->callCount(u"requestFriends"), 1u);
    Value users;
    fb->getAppUsersFriends([&](const Value& list) { users = list; }, onFail());
    // Both true and the string "true" count as installed; false, "false" and a missing flag do
    // not. A plain truth test would let "cy" in, since the string "false" is not empty. The held
    // list is used, so no drain is needed.
    EXPECT_EQ(names(users), (std::vector<String>{u"Zoe", u"bea"}));
}

TEST_F(NativeTest, AFailedFriendsRequestReachesOnlyItsOwnFailureCallback) {
    start(true);
    fake->friendsAnswer = Answer::Fail;
    fake->errorMessage = u"#200";
    std::vector<std::optional<String>> friendsFailures;
    fb->getAllFriends([](const Value&) {}, [&](const std::optional<String>& m) { friendsFailures.push_back(m); });
    rt().drain();
    ASSERT_EQ(friendsFailures.size(), 1u);
    // The extension's message is appended to the fixed text with no separator.
    EXPECT_EQ(friendsFailures[0], std::optional<String>(u"facebook request user's friends failed#200"));
    EXPECT_TRUE(failures.empty()) << "the login's failure callback hears nothing of it";
}

TEST_F(NativeTest, DialogOutcomesGoToTheOperationThatOpenedThem) {
    struct Case {
        bool invite;
        Answer answer;
        int completes;
        int fails;
    };
    // The two dialogs treat a cancel differently: an invite completes, while a wall post calls
    // neither callback.
    for (const Case& c : {Case{true, Answer::Succeed, 1, 0}, Case{true, Answer::Cancel, 1, 0},
                          Case{true, Answer::Fail, 0, 1}, Case{false, Answer::Succeed, 1, 0},
                          Case{false, Answer::Cancel, 0, 0}, Case{false, Answer::Fail, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.invite) + "/" + std::to_string(static_cast<int>(c.answer)));
        start(true);
        failures.clear();
        fake->dialogAnswer = c.answer;
        if (c.invite) {
            fb->inviteUsersToApp(u"come", String(u"Title"), Value(), Value(u"2002"), Value(u"x"), true, onComplete(),
                                 onFail());
            auto args = fake->lastArgs(u"showGameRequestDialog");
            // The ID lands in the fifth place, behind the "app_non_users" filter. The three after
            // it stay undefined, although u"x" was passed in.
            ASSERT_EQ(args.size(), 9u);
            EXPECT_EQ(args[0].toString(), u"come");
            EXPECT_EQ(args[3].toString(), u"app_non_users");
            EXPECT_EQ(args[4].toString(), u"2002");
            EXPECT_TRUE(args[5].isUndefined() && args[6].isUndefined() && args[7].isUndefined());
            EXPECT_TRUE(args[8].asBoolean());
        } else {
            fb->postImage(u"a message", u"http://pictures.example/p.png", String(u"n"), String(u"c"), String(u"d"));
            // Read before the wall post below, so these can only be the arguments of postImage.
            auto args = fake->lastArgs(u"showShareDialog");
            ASSERT_EQ(args.size(), 6u);
            EXPECT_EQ(args[0].toString(), u"n");
            EXPECT_EQ(args[2].toString(), u"d");
            EXPECT_TRUE(args[3].isUndefined());
            EXPECT_EQ(args[4].toString(), u"http://pictures.example/p.png");
            // postImage takes no callbacks, so the single completion or failure expected after the
            // drain has to come from this post.
            fb->postOnFBWall(String(u"n"), String(u"c"), u"m", String(u"d"), std::nullopt, std::nullopt, Value(),
                             onComplete(), onFail());
        }
        rt().drain();
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(static_cast<int>(failures.size()), c.fails);
    }
    start(true);
    // The caption is missing, so no dialog opens and the refusal is written as a line.
    fb->postVideo(u"m", u"http://videos.example/v", String(u"name"), std::nullopt);
    EXPECT_EQ(fake->callCount(u"showShareDialog"), 0u);
    EXPECT_EQ(lineCount(u"In this facebook connection 'name' and 'caption' cannot be null"), 1u);
}

TEST_F(NativeTest, APublishPermissionRefusalCallsTheSameCallbackWithItsMessage) {
    for (Answer answer : {Answer::Succeed, Answer::Fail}) {
        start(true);
        fake->publishAnswer = answer;
        fake->errorMessage = u"declined";
        int calls = 0;
        Value failure;
        // One callback serves both outcomes. An undefined second argument means the permission was
        // granted; otherwise it holds the extension's message.
        fb->requestNewPublishPermissions([&](const Value&, const Value& fail) {
            ++calls;
            failure = fail;
        });
        EXPECT_EQ(fake->lastArgs(u"requestNewPublishPermissions").at(0).toString(), u"public_profile, publish_actions");
        rt().drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(failure.isUndefined(), answer == Answer::Succeed);
        if (answer == Answer::Fail) { EXPECT_EQ(failure.toString(), u"declined"); }
    }
}

TEST_F(NativeTest, LogoutDropsTheTokenAndTheUsersDataAndNeverReachesTheLogin) {
    start(true);
    int friendsAnswers = 0;
    // Fills the held friends list, so that the request made after the logout can show that it was
    // dropped.
    fb->getAllFriends([&](const Value&) { ++friendsAnswers; }, onFail());
    rt().drain();
    EXPECT_EQ(fb->getFacebookToken(), u"fake-native-token");
    EXPECT_EQ(fb->getFacebookToken(), u"fake-native-token");
    EXPECT_EQ(fake->callCount(u"accessToken"), 1u) << "the token is read once while it lasts";
    int loggedOut = 0;
    fb->logout([&](const Value&) { ++loggedOut; });
    rt().drain();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_TRUE(failures.empty()) << "the logged-out event after the login's answer reaches nobody";
    EXPECT_FALSE(fb->IsLogged());
    EXPECT_EQ(fb->getFacebookToken(), u"") << "read again, now that nobody is logged in";
    // Set directly on the fake, with no login event, so that the friends request gets past the
    // login check. It must then go to the extension again, because the list fetched before the
    // logout is gone.
    fake->authenticated = true;
    fb->getAllFriends([&](const Value&) { ++friendsAnswers; }, onFail());
    EXPECT_EQ(fake->callCount(u"requestFriends"), 2u) << "the friends were dropped with the logout";

    // The expiry is one second ahead and the clock is then moved two. The four reads are one
    // before the logout, one after it, one here and one past the expiry.
    fake->tokenExpiryMs = Runtime::instance().wallClockMs() + 1000;
    fb->getFacebookToken();
    rt().advance(2000);
    fb->getFacebookToken();
    EXPECT_EQ(fake->callCount(u"accessToken"), 4u) << "a token past its expiry is read again";
}

TEST_F(NativeTest, AppEventsFollowTheSwitchAndTheAdvertisingIdIsHeardOnce) {
    start(true);
    fb->activatedApp();
    // The switch is static, so it acts on the connection already in use. The second call logs
    // nothing and the count stays at one.
    FacebookConnectionNative::REPORT_EVENTS_TO_FB = false;
    fb->activatedApp();
    EXPECT_EQ(fake->callCount(u"logAppEvent"), 1u);
    EXPECT_EQ(fake->lastArgs(u"logAppEvent").at(0).toString(), u"fb_mobile_activate_app");
    fb->requestFacebookMobileAdID();
    fb->requestFacebookMobileAdID();
    // The test sends the answer itself, after two requests for it. The ID must not turn up in any
    // line.
    fake->emit(FacebookExtensionEvent::AD_ID_ANSWER, Value::object({{u"advertisingId", u"ad-77"}}));
    rt().drain();
    EXPECT_EQ(lineCount(u"ad-77"), 0u);
}

}  // namespace
}  // namespace facebooktest
