/*
 * Answers Facebook calls in one of two ways: in proxy mode from inside the call, with empty or
 * canned values, otherwise by handing the call to m_connection. Most forwarded operations follow
 * one path: proxy test, validate, forward, updateAnalytics, so the analytics event records that a
 * request was made, not that it succeeded. init stores the caller's callbacks and starts the
 * connection, whose answer comes back through completeInit or failInit. The facades of a process
 * share one FacadeState, so Instance and the "connect" listeners are common to them, while
 * connection, callbacks and proxy user belong to one facade.
 */
#include "pimora/facebookAPI/FacebookConnection.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/facebookAPI/enum/FacebookProfiler.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionDesktop.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionMobile.hpp"
#include "pimora/facebookAPI/paradigms/FacebookConnectionWeb.hpp"
#include "pimora/facebookAPI/proxy/FacebookInstanceProxy.hpp"
#include "pimora/facebookAPI/proxy/SuccessProxy.hpp"
#include "pimora/facebookAPI/proxy/UserProxy.hpp"
#include "pimora/facebookAPI/settings/FacebookPermissionsConf.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnection, u"facebookAPI::FacebookConnection", nullptr)

namespace {
constexpr char16_t kClass[] = u"FacebookConnection";
// First argument of the trackEvent calls here, so the events of this class fall under one
// category.
constexpr char16_t kCategory[] = u"FACEBOOK_EVENT";

// The facade's process-wide state: the first completed facade and the "connect" dispatcher.
struct FacadeState {
    // Not owned. completeInit sets it while it is null and the destructor of that same facade
    // clears it, so a second facade can take the place once the first is gone and an init
    // completes after that.
    FacebookConnection* instance = nullptr;
    platform::EventDispatcher dispatcher;
};

FacadeState& facadeState() { return platform::ProcessState::get<FacadeState>(); }

// Calling an empty std::function throws std::bad_function_call. Operations accept callbacks
// without checking them, so the answers given here go through this test.
template <class F, class... A>
void callIf(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
}  // namespace

FacebookConnection::FacebookConnection(String profile, const std::optional<FacebookPermissionsConf>& conf,
                                       ConnectionClass connectionClass)
    : m_logger(LoggerFactory::fromClass<FacebookConnection>()), m_profile(std::move(profile)) {
    // Applied before a connection is made, so the permission settings are in place when the
    // connection's constructor runs.
    if (conf) conf->applyTo();
    if (m_profile == FacebookProfiler::WEB) {
        m_connection = std::make_shared<FacebookConnectionWeb>();
    } else if (m_profile == FacebookProfiler::DESKTOP) {
        m_connection = std::make_shared<FacebookConnectionDesktop>();
    } else if (m_profile == FacebookProfiler::PROXY) {
        // m_connection stays null in this profile. A method that uses m_connection must therefore
        // test m_proxy first.
        m_proxy = true;
    } else if (m_profile == FacebookProfiler::CUSTOM) {
        // Tested before the call below, because an empty connectionClass cannot be called.
        if (!connectionClass)
            m_logger->exception(u"When Facebook profiler is set to \"CUSTOM\", iFacebook class must be not null.", kClass);
        m_custom = connectionClass();
        // The caller's factory returns a HasClassInfo, so this is a cast across to the IFacebook
        // side of the same object. It gives null when the class does not implement IFacebook.
        // m_custom and m_connection then share ownership of one object.
        m_connection = std::dynamic_pointer_cast<IFacebook>(m_custom);
        if (!m_connection)
            m_logger->exception(u"When Facebook profiler is set to \"CUSTOM\", iFacebook class must implement "
                                u"com.pimoragames.facebookAPI.abstract.iFacebook",
                                kClass);
    } else {
        // A misspelt or unknown profile name ends here too and raises no error.
        m_connection = std::make_shared<FacebookConnectionMobile>();
    }
}

FacebookConnection::~FacebookConnection() {
    // find can give null, which is tolerated here, while facadeState() returns a reference. The
    // comparison with this keeps the destruction of a second facade from clearing the Instance
    // that another one holds.
    if (auto* state = platform::ProcessState::find<FacadeState>(); state && state->instance == this)
        state->instance = nullptr;
}

FacebookConnection* FacebookConnection::Instance() { return facadeState().instance; }

// One dispatcher serves the facades of the process. A listener added here hears "connect" from
// whichever of them completes, and can be added before a facade exists.
platform::EventDispatcher& FacebookConnection::dispatcher() { return facadeState().dispatcher; }

// Made on first use, which is why m_proxyUser is mutable. Later calls return the same object, so a
// change made through the pointer from userDesc shows up in the getters.
UserProxy& FacebookConnection::proxyUser() const {
    if (!m_proxyUser) m_proxyUser = std::make_shared<UserProxy>();
    return *m_proxyUser;
}

// Logs and nothing more; answering the callback is left to the calling method. The operation must
// fit the sentence: "invite friends" gives "Cant invite friends, facebook module is on proxy
// mode".
void FacebookConnection::proxyWarning(platform::StringView operation) const {
    m_logger->warn(u"Cant " + String(operation) + u", facebook module is on proxy mode", kClass);
}

// Passes with the proxy flag or with a connection object. Operations call it after their proxy
// branch and before they use m_connection.
void FacebookConnection::validate() const {
    if (!m_proxy && !m_connection) m_logger->exception(u"FacebookConnection not initialized! please call init() first", kClass);
}

// Feeds two independent services, and either may be missing. The separator is added even when a
// part is empty: postOnWall with "hi" reports "hi_", and a call without details reports "_". A
// user without an id is reported with an empty one.
void FacebookConnection::updateAnalytics(const String& label, const String& a, const String& b) {
    // Must come first, because the code below reads m_connection, which is null in proxy mode.
    if (m_proxy) return;
    if (Analytics::isReady()) Analytics::trackEvent(kCategory, label, a + u"_" + b);
    if (auto vexlo = Analytics::pimoraAnalytics())
        vexlo->social(AnalyticsEnum::FACEBOOK, m_connection->userId().value_or(String()), label, a, b);
}

// --- init

void FacebookConnection::init(const Text& appID, Callback onComplete, FailCallback onFail,
                              std::shared_ptr<platform::Stage> stage, bool reRequest, const Text& accessToken,
                              const String& urlSchemeSuffix) {
    // An absent app ID is accepted and passed on to the connection; one that is present but empty
    // is rejected.
    if (appID && appID->empty()) m_logger->exception(u"Facebook app ID cant be empty!", kClass);
    if (!onComplete) m_logger->exception(u"onComplete function cant be null!", kClass);
    if (!onFail) m_logger->exception(u"onFail function cant be null!", kClass);
    // Stored before the connection starts, because completeInit and failInit read them and a
    // connection may answer before its init returns.
    m_onComplete = std::move(onComplete);
    m_onFail = std::move(onFail);
    // Sent for proxy facades too, and before the outcome is known.
    if (Analytics::isReady()) Analytics::trackEvent(kCategory, u"INIT");
    // Completion happens inside this call, so in proxy mode onComplete has run by the time init
    // returns.
    if (m_proxy) {
        completeInit();
        return;
    }
    // Both callbacks hold a bare this, so the facade has to stay alive until the connection has
    // answered.
    m_connection->init(appID, [this] { completeInit(); }, [this](const Text& message) { failInit(message); },
                       std::move(stage), reRequest, accessToken, urlSchemeSuffix);
}

void FacebookConnection::completeInit() {
    FacadeState& state = facadeState();
    // Set before the event and the callback, so that listeners can already use Instance(). A
    // facade that completes later leaves the earlier one in place.
    if (!state.instance) state.instance = this;
    // The event object is built just when someone listens.
    if (state.dispatcher.hasEventListener(CONNECT)) state.dispatcher.dispatchEvent(std::make_shared<platform::Event>(CONNECT));
    // The rest reads the user from m_connection, so a proxy facade finishes here without reporting
    // a login.
    if (m_proxy) {
        callIf(m_onComplete);
        return;
    }
    if (Analytics::isReady()) Analytics::trackEvent(kCategory, AnalyticsEnum::FB_COMPLETE_LOGIN);
    if (auto vexlo = Analytics::pimoraAnalytics()) {
        // A connection may have no user yet; FacebookCommon returns null until a profile has been
        // stored. Both reports are then skipped, but onComplete still runs.
        if (auto user = m_connection->userDesc()) {
            const String id = user->UserID.value_or(String());
            vexlo->social(AnalyticsEnum::FACEBOOK, id, AnalyticsEnum::FB_COMPLETE_LOGIN);
            // Missing fields go out as empty strings, since these arguments are plain strings
            // rather than optional ones.
            vexlo->user(user->FirstName.value_or(String()), user->LastName.value_or(String()),
                        user->Email.value_or(String()), user->Locale.value_or(String()),
                        user->Gender.value_or(String()), AnalyticsEnum::FACEBOOK, id);
        }
    }
    callIf(m_onComplete);
}

// The connection's message is not passed on: onFail receives nullopt. Analytics is told first, so
// the event is out before the caller reacts.
void FacebookConnection::failInit(const Text&) {
    updateAnalytics(AnalyticsEnum::FB_FAILED_LOGIN);
    callIf(m_onFail, std::nullopt);
}

// --- operations

bool FacebookConnection::getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache) {
    // An empty Value stands for the friend list and onFail is not called, so a caller without a
    // connection still gets an answer.
    if (m_proxy) {
        proxyWarning(u"get friends");
        callIf(onComplete, Value());
        return false;
    }
    validate();
    // Kept in a variable so the event can be sent before returning. A list answered from the
    // connection's cache is reported as well.
    bool result = m_connection->getAllFriends(std::move(onComplete), std::move(onFail), checkForCache);
    updateAnalytics(AnalyticsEnum::FB_FRIEND_LIST);
    return result;
}

void FacebookConnection::invite(const String& message, const String& title, ResultCallback onComplete,
                                const UserList& users) {
    if (m_proxy) {
        proxyWarning(u"invite friends");
        callIf(onComplete, Value(), Value());
        return;
    }
    validate();
    m_connection->invite(message, title, std::move(onComplete), users);
    // Tells an absent list from an empty one: three users report "users_3", an empty list
    // "users_0" and no list "non_users_0".
    if (users)
        updateAnalytics(AnalyticsEnum::FB_INVITE_NON_USERS, u"users", platform::S(std::to_string(users->size())));
    else
        updateAnalytics(AnalyticsEnum::FB_INVITE_NON_USERS, u"non_users", u"0");
}

void FacebookConnection::fqlQuery(const String& query, ResultCallback callback, const Value& value) {
    if (m_proxy) {
        proxyWarning(u"use fqlQuery");
        callIf(callback, Value(), Value());
        return;
    }
    validate();
    m_connection->fqlQuery(query, std::move(callback), value);
    // The full query text becomes the detail of the event.
    updateAnalytics(AnalyticsEnum::FB_FQL_QUERY, query);
}

void FacebookConnection::getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) {
    if (m_proxy) {
        proxyWarning(u"use getAppUsersFriends");
        callIf(onComplete, Value());
        return;
    }
    validate();
    m_connection->getAppUsersFriends(std::move(onComplete), std::move(onFail));
    updateAnalytics(AnalyticsEnum::FB_GET_APP_USERS);
}

void FacebookConnection::getAppUsersFriendsOfOther(const String& appID, FriendsCallback onComplete,
                                                   FailCallback onFail) {
    // Answers with an empty Value like getAppUsersFriends, but writes no warning to the log.
    if (m_proxy) {
        callIf(onComplete, Value());
        return;
    }
    validate();
    m_connection->getAppUsersFriendsOfOther(appID, std::move(onComplete), std::move(onFail));
    // Shares its label with getAppUsersFriends and leaves out appID, so the two operations look
    // alike in the reports.
    updateAnalytics(AnalyticsEnum::FB_GET_APP_USERS);
}

void FacebookConnection::postOnWall(const String& message) {
    // There is no callback to answer, so in proxy mode the log line is the one sign of the call.
    if (m_proxy) return proxyWarning(u"use postOnWall");
    validate();
    m_connection->postOnWall(message);
    updateAnalytics(AnalyticsEnum::FB_POST_ON_WALL, message);
}

void FacebookConnection::api(const String& path, ResultCallback callback, const Value& params, const String& method) {
    if (m_proxy) {
        proxyWarning(u"use api");
        // Unlike the other proxy answers, the result is a value from SuccessProxy, so a caller
        // that tests the result has something to read. The failure argument stays empty.
        callIf(callback, SuccessProxy::make(), Value());
        return;
    }
    validate();
    m_connection->api(path, std::move(callback), params, method);
    updateAnalytics(AnalyticsEnum::FB_API_CALL, path);
}

void FacebookConnection::postOnPageWall(const String& message, const String& page) {
    if (m_proxy) return proxyWarning(u"use postOnPageWall");
    validate();
    m_connection->postOnPageWall(message, page);
    // The page comes before the text: page "shop" and message "hi" report "shop_hi".
    updateAnalytics(AnalyticsEnum::FB_POST_ON_PAGE_WALL, page, message);
}

void FacebookConnection::postVideo(const String& message, const String& link, const Text& name, const Text& caption,
                                   const Text& description) {
    if (m_proxy) return proxyWarning(u"use postVideo");
    validate();
    m_connection->postVideo(message, link, name, caption, description);
    // The event carries the link and leaves out the message and the optional texts.
    updateAnalytics(AnalyticsEnum::FB_POST_VIDEO, link);
}

void FacebookConnection::postImage(const String& message, const String& imageLink, const Text& name,
                                   const Text& caption, const Text& description) {
    if (m_proxy) return proxyWarning(u"use postImage");
    validate();
    m_connection->postImage(message, imageLink, name, caption, description);
    updateAnalytics(AnalyticsEnum::FB_POST_IMAGE, imageLink);
}

void FacebookConnection::showDialogue(const String& method, ResultCallback callback, const Value& params) {
    if (m_proxy) {
        proxyWarning(u"use showDialogue");
        callIf(callback, Value(), Value());
        return;
    }
    // Forwarded without an analytics event.
    m_connection->showDialogue(method, std::move(callback), params);
}

void FacebookConnection::logout(LogoutCallback onComplete) {
    if (m_proxy) {
        proxyWarning(u"use logout");
        callIf(onComplete, Value());
        return;
    }
    // The user is read after logout has been requested. With a FacebookCommon connection this
    // works because its logout leaves the stored profile alone. The event carries SocialID, such
    // as "fb_42", whereas completeInit reports the bare UserID "42".
    m_connection->logout(std::move(onComplete));
    if (auto vexlo = Analytics::pimoraAnalytics())
        if (auto user = m_connection->userDesc())
            vexlo->social(AnalyticsEnum::FACEBOOK, user->SocialID.value_or(String()), AnalyticsEnum::FB_LOGOUT);
}

// In proxy mode these have nothing to reach: they warn and answer nothing.
void FacebookConnection::achievementPublish(const String& id, const String& appSecret, ResultCallback callback,
                                            const Value& params, const String& method) {
    if (m_proxy) return proxyWarning(u"use achievementPublish");
    m_connection->achievementPublish(id, appSecret, std::move(callback), params, method);
}

void FacebookConnection::requestNewPublishPermissions(ResultCallback callback) {
    if (m_proxy) return proxyWarning(u"use requestNewPublishPermissions");
    m_connection->requestNewPublishPermissions(std::move(callback));
}

// --- getters

IFacebook::Text FacebookConnection::userId() const { return m_proxy ? proxyUser().UserID : m_connection->userId(); }
Value FacebookConnection::userObject() const { return m_proxy ? proxyUser().userObject : m_connection->userObject(); }
// The proxy has no login to describe, so the answer is an empty Value.
Value FacebookConnection::loginStatus() const { return m_proxy ? Value() : m_connection->loginStatus(); }
IFacebook::Text FacebookConnection::firstName() const { return m_proxy ? proxyUser().FirstName : m_connection->firstName(); }
IFacebook::Text FacebookConnection::lastName() const { return m_proxy ? proxyUser().LastName : m_connection->lastName(); }
// Both sizes share the proxy user's single PhotoURL.
IFacebook::Text FacebookConnection::smallImageURL() const {
    return m_proxy ? proxyUser().PhotoURL() : m_connection->smallImageURL();
}
IFacebook::Text FacebookConnection::largeImageURL() const {
    return m_proxy ? proxyUser().PhotoURL() : m_connection->largeImageURL();
}
IFacebook::Text FacebookConnection::userEmail() const { return m_proxy ? proxyUser().Email : m_connection->userEmail(); }
IFacebook::Text FacebookConnection::fullName() const { return m_proxy ? proxyUser().FirstName : m_connection->fullName(); }
IFacebook::Text FacebookConnection::Gender() const { return m_proxy ? proxyUser().Gender : m_connection->Gender(); }
// A proxy facade counts as ready from construction, even before init, yet isLogged stays false.
// Code that waits for a login must not take one for the other.
bool FacebookConnection::isReady() const { return m_proxy || m_connection->isReady(); }
bool FacebookConnection::isLogged() const { return m_proxy ? false : m_connection->isLogged(); }

std::shared_ptr<UserDesc> FacebookConnection::userDesc() {
    if (m_proxy) {
        // Called for its effect: it makes the user if needed, so that the pointer returned next is
        // not null.
        proxyUser();
        return m_proxyUser;
    }
    return m_connection->userDesc();
}

std::shared_ptr<IFacebookInstance> FacebookConnection::facebookInstance() {
    // A new proxy instance is made on each call, so callers do not share one.
    if (m_proxy) return std::make_shared<FacebookInstanceProxy>();
    validate();
    return m_connection->facebookInstance();
}

void FacebookConnection::printoutCallback(Printout printout) {
    // The proxy branch writes no printouts, so the callback is dropped.
    if (!m_proxy) m_connection->printoutCallback(std::move(printout));
}

}  // namespace pimora
