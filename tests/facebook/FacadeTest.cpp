/*
 * Exercises the facade that picks a Facebook connection by profile name, forwards operations to it
 * and reports them to analytics. A recording engine is installed before each test, so a call on
 * the facade can be followed to the category, action and label it reports. The "proxy" profile has
 * no connection behind it and answers from canned data, while "custom" takes a factory, which lets
 * a test supply a connection of its own. Settings, the dispatcher and the current instance are
 * static, so several facades in one test share them.
 */
#include <gtest/gtest.h>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/interfaces/IAnalytics.hpp"
#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/interfaces/IFacebookInstance.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionDesktop.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionMobile.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionWeb.hpp"
#include "pimora/facebookAPI/settings/FacebookPermissionsConf.hpp"
#include "platform/core/Error.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "tests/facebook/FacebookFixture.hpp"

namespace facebooktest {
namespace {

using namespace platform;
using pimora::FacebookConnection;
using pimora::FacebookSettings;
using pimora::IFacebook;

// A second analytics engine that keeps what it is asked to track.
class RecordingAnalytics : public pimora::IAnalytics {
public:
    // Category, action and label, in the order reported. The numeric value is not kept.
    std::vector<std::tuple<String, String, std::optional<String>>> events;
    void init(const String&, const Config*) override {}
    void trackPageview(const String&) override {}
    void trackEvent(const String& c, const String& a, const std::optional<String>& l, double) override {
        events.emplace_back(c, a, l);
    }
    bool isReady() const override { return true; }
    // Without a label, any event with this action matches. With one, the event's label must be
    // equal, and an event that has no label does not match.
    bool tracked(const String& action, const std::optional<String>& label = std::nullopt) const {
        for (auto& [c, a, l] : events)
            if (c == u"FACEBOOK_EVENT" && a == action && (!label || l == label)) return true;
        return false;
    }
};

class FacadeTest : public FacebookPeerTest {
protected:
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    int completed = 0;
    void SetUp() override {
        FacebookPeerTest::SetUp();
        // This comes after the base SetUp so that the engine is installed in an environment that
        // is already prepared. The fixture keeps its own pointer to read the events back.
        pimora::Analytics::analyticsEngine(analytics);
    }
    IFacebook::Callback onComplete() {
        return [this] { ++completed; };
    }
    // These tests need a callback that is not null and do not look at what it is told, so the
    // message is dropped.
    static IFacebook::FailCallback onFail() {
        return [](const IFacebook::Text&) {};
    }
};

TEST_F(FacadeTest, TheProfilePicksTheConnection) {
    struct Case {
        const char16_t* profile;
        const ClassInfo* connection;
    };
    // Names are matched exactly: the empty name and "WEB" in capitals both fall through to the
    // mobile connection. "proxy" is the one name here that yields no connection at all.
    for (const Case& c : {Case{u"web", &pimora::FacebookConnectionWeb::staticClassInfo()},
                          Case{u"desktop", &pimora::FacebookConnectionDesktop::staticClassInfo()},
                          Case{u"mobile", &pimora::FacebookConnectionMobile::staticClassInfo()},
                          Case{u"", &pimora::FacebookConnectionMobile::staticClassInfo()},
                          Case{u"WEB", &pimora::FacebookConnectionMobile::staticClassInfo()},
                          Case{u"proxy", nullptr}}) {
        SCOPED_TRACE(toUtf8(c.profile));
        FacebookConnection fb(c.profile);
        // A dynamic_cast of a null pointer gives null, so the proxy case passes through the same
        // comparison as the others.
        auto* has = dynamic_cast<HasClassInfo*>(fb.connection().get());
        EXPECT_EQ(has ? &has->classInfo() : nullptr, c.connection);
    }
    // The factory's return type is the general HasClassInfo, so the compiler cannot tell whether
    // the object is a Facebook connection. The facade has to find out at run time, which the Bad
    // cases below rely on.
    auto native = [] { return std::static_pointer_cast<HasClassInfo>(std::make_shared<pimora::FacebookConnectionNative>()); };
    FacebookConnection custom(u"custom", std::nullopt, native);
    EXPECT_NE(dynamic_cast<pimora::FacebookConnectionNative*>(custom.connection().get()), nullptr);
    auto notFacebook = [] { return std::static_pointer_cast<HasClassInfo>(std::make_shared<pimora::UserDesc>()); };
    struct Bad {
        FacebookConnection::ConnectionClass make;
        String text;
    };
    // The first case has no factory and the second has one that builds an object of the wrong
    // type. Each has its own message.
    for (const Bad& b : {Bad{nullptr, u"When Facebook profiler is set to \"CUSTOM\", iFacebook class must be not null."},
                         Bad{notFacebook, u"When Facebook profiler is set to \"CUSTOM\", iFacebook class must implement "
                                          u"com.pimoragames.facebookAPI.abstract.iFacebook"}}) {
        try {
            FacebookConnection fb(u"custom", std::nullopt, b.make);
            ADD_FAILURE();
        } catch (const Error& e) {
            // Just the start of the message is compared, so text that follows it does not matter.
            EXPECT_EQ(e.message.substr(0, b.text.size()), b.text);
        }
    }
}

TEST_F(FacadeTest, APermissionConfigurationOverridesTheSettings) {
    auto permissions = std::make_shared<std::vector<String>>();
    // The field list is joined with commas into "installed,name". The empty string for the user
    // fields counts as "not given" and leaves the default in place.
    FacebookConnection fb(u"proxy", pimora::FacebookPermissionsConf(permissions, std::vector<String>{u"installed", u"name"},
                                                                   String(u"")));
    EXPECT_TRUE(FacebookSettings::EXTENDED_PERMISSIONS->empty());
    EXPECT_EQ(FacebookSettings::FRIENDS_FIELDS, u"installed,name");
    EXPECT_EQ(FacebookSettings::USER_FIELDS, u"gender,email,first_name,last_name,name,birthday,id");
    // The settings hold the same vector and not a copy, so a permission added after construction
    // shows up there too.
    permissions->push_back(u"email");
    EXPECT_EQ(*FacebookSettings::EXTENDED_PERMISSIONS, std::vector<String>{u"email"}) << "the list itself, shared";
    // A null permission list leaves the earlier one standing, whereas an empty list of friends
    // fields is a real value and overwrites "installed,name" with nothing.
    FacebookConnection other(u"proxy", pimora::FacebookPermissionsConf(nullptr, std::vector<String>{}, String(u"id")));
    EXPECT_EQ(FacebookSettings::FRIENDS_FIELDS, u"");
    EXPECT_EQ(FacebookSettings::USER_FIELDS, u"id");
    EXPECT_EQ(*FacebookSettings::EXTENDED_PERMISSIONS, std::vector<String>{u"email"});
}

TEST_F(FacadeTest, InitChecksItsArgumentsInOrderBeforeAnyReport) {
    FacebookConnection fb(u"proxy");
    struct Case {
        IFacebook::Text appID;
        bool complete, fail;
        String text;
    };
    // The first case lacks both callbacks as well, yet the complaint must be about the ID. That is
    // what fixes the order of the checks.
    for (const Case& c : {Case{String(u""), false, false, u"Facebook app ID cant be empty!"},
                          Case{String(u"1"), false, true, u"onComplete function cant be null!"},
                          Case{String(u"1"), true, false, u"onFail function cant be null!"}}) {
        try {
            fb.init(c.appID, c.complete ? onComplete() : nullptr, c.fail ? onFail() : nullptr);
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_EQ(e.message.substr(0, c.text.size()), c.text);
        }
    }
    EXPECT_TRUE(analytics->events.empty());
    // An empty ID is refused but an absent one is accepted, so the two must not be merged into one
    // check.
    EXPECT_NO_THROW(fb.init(std::nullopt, onComplete(), onFail())) << "an absent id passes";
}

TEST_F(FacadeTest, ProxyModeCompletesAtOnceAndAnswersFromCannedData) {
    int connects = 0;
    // The dispatcher is shared by all facades, so this one listener hears the init of both and
    // counts two.
    FacebookConnection::dispatcher().addEventListener(FacebookConnection::CONNECT, [&](Event&) { ++connects; });
    FacebookConnection first(u"proxy"), second(u"proxy");
    first.init(String(u"1"), onComplete(), onFail());
    // No loop has run since init, so the completion came from inside the call.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(FacebookConnection::Instance(), &first);
    second.init(String(u"1"), onComplete(), onFail());
    // The facade initialised first stays the current instance; a later init does not replace it.
    EXPECT_EQ(FacebookConnection::Instance(), &first);
    EXPECT_EQ(connects, 2);
    EXPECT_TRUE(analytics->tracked(u"INIT"));
    EXPECT_FALSE(analytics->tracked(u"Login"));

    // Starting from 1 makes the check mean something: the value is undefined afterwards only if
    // the callback ran and assigned it.
    Value friends = Value(1);
    EXPECT_FALSE(first.getAllFriends([&](const Value& f) { friends = f; }, onFail()));
    EXPECT_TRUE(friends.isUndefined());
    Value result, fail = Value(1);
    first.api(u"/me", [&](const Value& r, const Value& f) {
        result = r;
        fail = f;
    });
    // The answer itself has length 0, and its data member is an empty array, so code that walks
    // the data finds a list with nothing in it.
    EXPECT_EQ(result.length(), 0u);
    EXPECT_TRUE(result.get(u"data").isArray() && result.get(u"data").length() == 0);
    EXPECT_TRUE(fail.isUndefined());
    EXPECT_EQ(first.facebookInstance()->getSession().get(u"accessToken").toString().size(), 8u);
    EXPECT_EQ(first.fullName(), first.firstName());
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(lineCount(u"Cant get friends, facebook module is on proxy mode"), 1u);
    EXPECT_EQ(lineCount(u"Cant use api, facebook module is on proxy mode"), 1u);
    // The picture is fetched over HTTP, so the loop has to run before it is there.
    EXPECT_TRUE(waitFor([&] { return first.userDesc()->hasPhoto(); })) << "the canned user's picture, from the peer";
    EXPECT_EQ(peer->requests("/proxy/picture.png").size(), 1u);
}

// A connection whose friends request is refused.
class ScriptedConnection : public pimora::FacebookConnectionNative {
public:
    // Refusing outright, without calling either callback, gives the facade an answer that can be
    // recognised when it comes back.
    bool getAllFriends(FriendsCallback, FailCallback, bool) override { return false; }
};

TEST_F(FacadeTest, OperationsAreForwardedAndReportedToAnalytics) {
    auto make = [] { return std::static_pointer_cast<HasClassInfo>(std::make_shared<ScriptedConnection>()); };
    FacebookConnection fb(u"custom", std::nullopt, make);
    pimora::Vexlo::setServiceUrl(base() + u"/API/");  // the Graph peer refuses its calls
    auto vexlo = pimora::Vexlo::create();
    vexlo->init(u"analytics-token");
    // This engine sits beside the recording one and does not replace it. Each report below is
    // checked in both places.
    pimora::Analytics::pimoraAnalytics(vexlo);
    // Taken after init, so anything queued by the engine's own start is not counted among the
    // reports.
    const size_t queued = vexlo->queueLength();
    EXPECT_FALSE(fb.getAllFriends([](const Value&) {}, onFail())) << "the connection's own answer";
    EXPECT_TRUE(analytics->tracked(u"FRIEND_LIST", String(u"_")));
    fb.invite(u"m", u"t", nullptr, std::vector<String>{u"1", u"2", u"3"});
    // The label carries the number of people invited and not their IDs: three IDs give "users_3",
    // and no list at all gives "non_users_0".
    EXPECT_TRUE(analytics->tracked(u"Invite", String(u"users_3")));
    fb.invite(u"m", u"t");
    EXPECT_TRUE(analytics->tracked(u"Invite", String(u"non_users_0")));
    fb.postOnPageWall(u"hello", u"coffee");
    // The label puts the second argument first: "hello" sent to "coffee" is reported as
    // "coffee_hello".
    EXPECT_TRUE(analytics->tracked(u"PostOnPageWall", String(u"coffee_hello")));
    fb.api(u"/me/x", nullptr);
    EXPECT_TRUE(analytics->tracked(u"API_CALL", String(u"/me/x_")));
    // The five are the friends request, the two invites, the wall post and the API call. The
    // refused friends request counts too.
    EXPECT_EQ(vexlo->queueLength(), queued + 5) << "each report is also a social record of the engine";
    EXPECT_EQ(lineCount(u"hello"), 0u) << "reports go to analytics, never to a line";
}

}  // namespace
}  // namespace facebooktest
