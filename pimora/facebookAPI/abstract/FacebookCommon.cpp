/*
 * Carries out login, profile, friend-list and posting requests on a Graph client for the
 * connections built on it. Init is a chain of callbacks: initAnswer starts the login, loginAnswer
 * asks for the profile, getMeHandler stores it and stageCompleted reports completion when the
 * stage count reaches zero. A friend request parks its callbacks in members, and without a login
 * friendsLogin obtains one and sends the request again. Answers are kept in members, from which
 * userDesc builds its result. Most request callbacks hold a bare this, so the object must outlive
 * its pending requests.
 */
#include "pimora/facebookAPI/abstract/FacebookCommon.hpp"

#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/utils/FriendsOrder.hpp"
#include "pimora/facebookAPI/utils/GraphClientInstance.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/log/debug/DebugLogger.hpp"
#include "pimora/utils/PrimitivesTools.hpp"
#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/BrowserGraphClient.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookCommon, u"facebookAPI.abstract::FacebookCommon", nullptr)

namespace {
constexpr char16_t kClass[] = u"FacebookCommon";

// Undefined alone counts as absent. A null value is not filtered out but turned into text by
// toString.
IFacebook::Text optionalText(const Value& v) {
    if (v.isUndefined()) return std::nullopt;
    return v.toString();
}
}  // namespace

FacebookCommon::FacebookCommon()
    : m_logger(LoggerFactory::fromClass<FacebookConnection>()), m_browser(platform::BrowserGraphClient::create()) {}

FacebookCommon::~FacebookCommon() = default;

// The slot may be empty. The calls in this code pass no text, so a listener learns that a request
// failed; the details go to the log.
void FacebookCommon::callFail(const FailCallback& slot, const Text& text) const {
    if (slot) slot(text);
}

// Prefers a string "message" field, so an object with message "Denied" gives "Denied". Anything
// else is shown whole as text, and a null or undefined value gives an empty string.
String FacebookCommon::failureText(const Value& fail) {
    if (fail.isObject() && fail.get(u"message").isString()) return fail.get(u"message").asString();
    return fail.isNullish() ? String() : fail.toString();
}

// Sends nothing and leaves the callback uncalled; the logger's exception is the whole answer.
void FacebookCommon::fqlQuery(const String&, ResultCallback, const Value&) {
    m_logger->exception(u"FQL has been removed in v2.1, and can no longer by queried either directly, or via the Graph API.",
                        kClass);
}

// Returns false when the request was answered from the cache and true when the caller must now
// send it. slot is the member that will hold onComplete until the answer arrives, so it must be
// the one that the matching handler reads.
bool FacebookCommon::cachePart(FriendsCallback onComplete, FailCallback onFail, bool checkForCache,
                               FriendsCallback& slot) {
    if (!onComplete) m_logger->exception(u"onComplete callback must be not null", kClass);
    if (checkForCache && m_gotFriends) {
        // Both slots are emptied before onComplete runs. The callback may start a new request that
        // fills them, and clearing them afterwards would lose it.
        m_onFriendsFail = nullptr;
        slot = nullptr;
        printoutInfo(u"Friends already retrieved, Returnning existing friendlist.");
        onComplete(m_friends);
        return false;
    }
    // One request waits per slot: a newer one replaces the callbacks of an older one still under
    // way. The failure slot is shared by both kinds of friend request.
    m_onFriendsFail = std::move(onFail);
    slot = std::move(onComplete);
    printoutInfo(u"retrieving facebook friends");
    return true;
}

bool FacebookCommon::friendsCachePart(FriendsCallback onComplete, FailCallback onFail, bool checkForCache) {
    return cachePart(std::move(onComplete), std::move(onFail), checkForCache, m_onFriendsComplete);
}

// Differs from friendsCachePart in the slot alone, which pairs it with
// getFriendsOfOtherAppHandler.
bool FacebookCommon::getAllFriendsOfApp(FriendsCallback onComplete, FailCallback onFail, bool checkForCache) {
    return cachePart(std::move(onComplete), std::move(onFail), checkForCache, m_onFriendsOtherAppComplete);
}

// Needs a non-null result, which the callers check. Missing text fields are stored as the word
// "undefined" rather than left unset, so a user without an email has the email "undefined". The
// birthday is kept as the raw value and converted in userDesc.
void FacebookCommon::storeUser(const Value& result) {
    m_myObject = result;
    m_gender = optionalText(result.get(u"gender")).value_or(u"undefined");
    m_userEmail = optionalText(result.get(u"email")).value_or(u"undefined");
    m_userFirstName = optionalText(result.get(u"first_name")).value_or(u"undefined");
    m_userLastName = optionalText(result.get(u"last_name")).value_or(u"undefined");
    m_fullName = optionalText(result.get(u"name")).value_or(u"undefined");
    m_userBirthday = result.get(u"birthday");
    Value id = result.get(u"id");
    // A missing id becomes nullopt, unlike the text fields, because userDesc tests it before
    // building the "fb_" names.
    m_userId = id.isNullish() ? Text() : Text(id.toString());
}

void FacebookCommon::getMeHandler(const Value& result, const Value& fail, const Callback& callbackFunction) {
    // Failure and result are looked at separately: a reported failure does not return, so a result
    // that arrives with it is still stored.
    if (!fail.isNullish()) {
        if (fail.isObject())
            for (const auto& [key, value] : fail.asObject().members()) m_logger->fatal(key + u":" + value.toString(), kClass);
        callFail(m_onFail);
    }
    if (result.isNullish()) return;
    storeUser(result);
    m_userInfoIsReady = true;
    // A given callback takes the place of the stage count. loginAnswer passes none, so its profile
    // request counts towards the completion of init.
    if (callbackFunction)
        callbackFunction();
    else
        stageCompleted();
}

// Stores the profile as getMeHandler does, but leaves the stage count alone, because this login
// serves a friend request and not init. Failures go to the friend request's slot.
void FacebookCommon::getMeHandlerFriends(const Value& result, const Value& fail) {
    if (!fail.isNullish()) {
        printoutInfo(u"Failed to retrieve information!");
        if (fail.isObject())
            for (const auto& [key, value] : fail.asObject().members()) m_logger->fatal(key + u":" + value.toString(), kClass);
        callFail(m_onFriendsFail);
    }
    if (result.isNullish()) {
        printoutInfo(u"Neither result or fail object exists");
        return;
    }
    storeUser(result);
}

// Both friend handlers end here and differ in the completion slot they pass. An empty list is a
// success: it is stored, marks the friends as retrieved and can later be served from the cache.
void FacebookCommon::takeFriends(const Value& result, const Value& fail, const FriendsCallback& complete) {
    if (!result.isNullish()) {
        printoutInfo(u"Parsing friends");
        const size_t count = result.length();
        printoutInfo(u"parsing " + platform::S(std::to_string(count)) + u" friends");
        platform::ValueArray list;
        for (size_t i = 0; i < count; ++i) list.push_back(result.at(i));
        printoutInfo(u"sorting friends");
        // The list and its flags are set before the callback, so whoever is called finds the
        // finished state.
        m_friends = FriendsOrder::sorted(list);
        m_gotFriends = true;
        m_friendsReady = true;
        printoutInfo(u"completed fatching friends");
        if (complete) complete(m_friends);
        return;
    }
    // Reached when there is no result, whether or not a failure came with it. The slot is called
    // before the reason is logged.
    callFail(m_onFriendsFail);
    if (!fail.isNullish())
        printoutInfo(u"failed: '" + failureText(fail) + u"'");
    else
        printoutInfo(u"failed ERROR #5248");
}

void FacebookCommon::getFriendsHandler(const Value& result, const Value& fail) {
    takeFriends(result, fail, m_onFriendsComplete);
}

void FacebookCommon::getFriendsOfOtherAppHandler(const Value& result, const Value& fail) {
    takeFriends(result, fail, m_onFriendsOtherAppComplete);
}

// Receives the status list requested after a post. A result counts as a stage, while a failure is
// just printed.
void FacebookCommon::getStatusHandler(const Value& result, const Value& fail) {
    if (!fail.isNullish()) printoutFail(fail);
    if (!result.isNullish()) stageCompleted();
}

void FacebookCommon::stageCompleted() {
    --m_numStages;
    // Tests for exactly zero, so completion is reported once as the count falls. From 1, the first
    // answer gives 0 and calls the handler; a later status answer gives -1 and calls nothing.
    if (m_numStages == 0 && m_onCompleteHandler) m_onCompleteHandler();
}

// Works on the given list and leaves the cached m_friends untouched. A value that is not an array
// yields an empty sorted list, so the listener is still answered.
void FacebookCommon::filterFriendsByUsers(const Value& friends) {
    printoutInfo(u"Filtering friend list by app users");
    platform::ValueArray users;
    // The presence of the key decides, not its value: a friend whose "installed" is false is kept.
    if (friends.isArray())
        for (const Value& f : friends.asArray())
            if (f.isObject() && f.has(u"installed")) users.push_back(f);
    printoutInfo(u"Sorting alphabetically");
    Value sorted = FriendsOrder::sorted(users);
    printoutInfo(u"Completed retrieving app users");
    if (m_gotUsingFriends) m_gotUsingFriends(sorted);
}

// Ends a failed login: loginAnswer logs out first, and m_onFail is called when that logout has
// been answered.
void FacebookCommon::onInternalLogout(const Value&) {
    printoutInfo(u"Completed logout");
    callFail(m_onFail);
}

void FacebookCommon::printoutInfo(platform::StringView text) {
    if (m_printout) {
        // An exception thrown by the caller's printout is swallowed, so it cannot break off the
        // request being handled. The debug logger gets the text either way.
        try {
            m_printout(u">> printout | [Pimora FacebookConnection] >>" + String(text));
        } catch (...) {
        }
    }
    DebugLogger::appendText(u"[Pimora FacebookConnection] >>" + String(text));
}

// Has to run before clientInit, which reads APP_IDENTIFIER, and before any answer, since the
// handlers use the callbacks stored here.
void FacebookCommon::takeInitArguments(platform::StringView logLine, const Text& appID, Callback onComplete,
                                       FailCallback onFail, bool reRequest) {
    m_logger->info(logLine);
    APP_IDENTIFIER = appID.value_or(String());
    m_onCompleteHandler = std::move(onComplete);
    m_onFail = std::move(onFail);
    m_reRequest = reRequest;
    // The timeout goes to both clients, because a friend request may use the browser client even
    // where the connection has its own.
    graphClient().timeoutMs = m_browser->timeoutMs = FacebookSettings::TIMEOUT_MS;
}

void FacebookCommon::initAnswer(const Value& success, const Value& fail) {
    // A null or undefined success means failure, and no login is attempted.
    if (success.isNullish()) {
        printoutFail(fail);
        callFail(m_onFail);
        return;
    }
    clientLogin(graphClient(), [this](const Value& s, const Value& f) { loginAnswer(s, f); });
}

// The browser client is set up here and any other client is left to ownClientInit. That default
// passes the browser client back in, so a foreign client takes one detour, meets the equal case
// and is initialised as the browser client. clientLogin follows the same scheme.
void FacebookCommon::clientInit(platform::GraphClient& client, Handler handler) {
    if (&client != m_browser.get()) return ownClientInit(std::move(handler));
    m_browser->init(APP_IDENTIFIER, std::move(handler), Value::object({{u"status", false}}), Value(u""));
}

void FacebookCommon::clientLogin(platform::GraphClient& client, Handler handler) {
    if (&client != m_browser.get()) return ownClientLogin(std::move(handler));
    // The permissions are dereferenced, so they must be set before a login starts.
    m_browser->login(std::move(handler), *FacebookSettings::EXTENDED_PERMISSIONS, m_reRequest);
}

// Must pass m_browser: another client would send clientInit straight back here without end.
void FacebookCommon::ownClientInit(Handler handler) { clientInit(*m_browser, std::move(handler)); }

void FacebookCommon::ownClientLogin(Handler handler) { clientLogin(*m_browser, std::move(handler)); }

void FacebookCommon::logout(LogoutCallback onComplete) {
    // Captures the callback by copy and not this, so the answer does not depend on the connection
    // still existing.
    graphClient().logout([onComplete](const Value& answer, const Value&) {
        if (onComplete) onComplete(answer);
    });
    // Cleared at once, without waiting for the answer, so the next friend request logs in again.
    // The stored profile stays, and userDesc keeps returning it.
    m_isLogged = false;
}

void FacebookCommon::showDialogue(const String&, ResultCallback, const Value&) {
    throw platform::Error(u"Not implemented yet!");
}

std::shared_ptr<IFacebookInstance> FacebookCommon::facebookInstance() {
    // shared_from_this gives the wrapper a share in the client, so it may outlive this connection.
    // It requires the client to be owned by a shared_ptr.
    return std::make_shared<GraphClientInstance>(graphClient().shared_from_this());
}

void FacebookCommon::printoutFail(const Value& fail) {
    m_logger->warn(u"[Pimora Facebook] Operation failed.", kClass);
    if (!fail.isNullish() && m_printout) {
        // Fields are printed just for a registered printout. The try block sits inside the loop's
        // callback, so a throw on one line does not stop the next.
        PrimitivesTools::printoutObjectFields(fail, [this](const String& line) {
            try {
                m_printout(line);
            } catch (...) {
            }
        });
    }
}

int FacebookCommon::sortByAB(const Value& a, const Value& b) { return FriendsOrder::compare(a, b); }

// Returns null until a profile has been stored. Each call builds a new object, so a descriptor
// handed out earlier does not follow later changes.
std::shared_ptr<UserDesc> FacebookCommon::userDesc() {
    if (m_myObject.isNullish()) return nullptr;
    auto user = std::make_shared<UserDesc>();
    user->FirstName = m_userFirstName;
    user->LastName = m_userLastName;
    user->Email = m_userEmail;
    user->Birthday = optionalText(m_userBirthday);
    user->Gender = m_gender;
    user->UserID = m_userId;
    // An id of 42 makes both SocialID and UserName "fb_42". Without an id neither is assigned.
    if (m_userId) user->SocialID = user->UserName = u"fb_" + *m_userId;
    user->Locale = optionalText(m_myObject.get(u"locale"));
    user->Website = optionalText(m_myObject.get(u"website"));
    user->Link = optionalText(m_myObject.get(u"link"));
    user->userObject = m_myObject;
    user->PhotoURL(m_userLargeImageURL);
    return user;
}

// --- shared by the library connections

String FacebookCommon::fieldsQuery(platform::StringView fields) {
    // Encoding turns the separators into escapes: "id,name" becomes "?fields=id%2Cname".
    return u"?fields=" + platform::Number::encodeURIComponent(fields);
}

// Builds both picture addresses from the login's user id, without waiting for the profile. A
// missing id is passed as an empty string.
void FacebookCommon::picturesFor(const Value& uid) {
    const String id = uid.isNullish() ? String() : uid.toString();
    m_userSmallImageURL = graphClient().getImageUrl(id, u"small");
    m_userLargeImageURL = graphClient().getImageUrl(id, u"large");
}

void FacebookCommon::loginAnswer(const Value& success, const Value& fail) {
    if (!mobilePrintouts()) m_logger->info(u"initiated");
    if (success.isObject()) {
        if (mobilePrintouts()) printoutInfo(u"Successfully logged in");
        if (keepsLoginStatus()) m_loginStatus = success;
        Value token = success.get(u"accessToken");
        // A token that is missing or not a string clears the stored one, so no token from an
        // earlier login remains.
        m_accessToken = token.isString() ? Text(token.asString()) : Text();
        picturesFor(success.get(u"uid"));
        // The answer goes to getMeHandler without a callback, so it counts as a stage and can
        // complete init.
        graphClient().api(mePath(), [this](const Value& r, const Value& f) { getMeHandler(r, f); });
        if (mobilePrintouts()) printoutInfo(u"Retrieving user info");
        m_userInfoIsReady = true;
        m_isLogged = true;
        return;
    }
    // The failure is logged now, but the caller hears of it after the logout below, through
    // onInternalLogout.
    printoutFail(fail);
    if (mobilePrintouts()) printoutInfo(u"failed to log in. Attempting to log out.");
    m_logger->warn(u"failed to connect!" + failureText(fail), kClass);
    graphClient().logout([this](const Value& answer, const Value&) { onInternalLogout(answer); });
}

bool FacebookCommon::getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache) {
    // False means that the cache has already answered onComplete. The return value is true on this
    // path and on the others.
    if (!friendsCachePart(std::move(onComplete), std::move(onFail), checkForCache)) return true;
    if (m_isLogged)
        graphClient().api(u"/me/invitable_friends" + fieldsQuery(FacebookSettings::FRIENDS_FIELDS) + u"&",
                          [this](const Value& r, const Value& f) { getFriendsHandler(r, f); });
    else
        friendsLogin(Pending::Friends);
    return true;
}

void FacebookCommon::getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) {
    // With the cache check off, cachePart cannot answer by itself and returns true, so its result
    // needs no test.
    friendsCachePart(std::move(onComplete), std::move(onFail), false);
    if (m_isLogged)
        graphClient().api(u"/me/friends", [this](const Value& r, const Value& f) { getFriendsHandler(r, f); });
    else
        friendsLogin(Pending::AppUsers);
}

void FacebookCommon::getAppUsersFriendsOfOther(const String& appID, FriendsCallback onComplete, FailCallback onFail) {
    getAllFriendsOfApp(std::move(onComplete), std::move(onFail), false);
    if (m_isLogged) {
        // The browser client answers with the login this connection holds.
        browserClient().useSession(graphClient().getSession());
        browserClient().api(otherAppPath(appID), [this](const Value& r, const Value& f) { getFriendsOfOtherAppHandler(r, f); });
    } else {
        // appID is sent along because no member keeps it, and the request has to be repeated with
        // it after the login.
        friendsLogin(Pending::OtherApp, appID);
    }
}

// Initialises a client, logs in and repeats the pending request. The callbacks are not passed
// along: they already wait in the slots filled by cachePart. A failure at any of these steps ends
// in m_onFriendsFail.
void FacebookCommon::friendsLogin(Pending pending, const String& otherAppID) {
    platform::GraphClient& client = pending == Pending::OtherApp ? static_cast<platform::GraphClient&>(browserClient())
                                                                 : graphClient();
    clientInit(client, [this, &client, pending, otherAppID](const Value& success, const Value& fail) {
        if (success.isNullish()) {
            printoutFail(fail);
            callFail(m_onFriendsFail);
            return;
        }
        // Runs between a successful init and the login, the last point at which a connection can
        // prepare for it.
        beforeFriendsLogin();
        // Catches what is thrown while the login is being sent, and also what its callback throws
        // if the client answers at once.
        try {
            clientLogin(client, [this, pending, otherAppID](const Value& ok, const Value& failed) {
                m_logger->info(u"facebook connection initialized");
                // Asks for an object, because the session and uid are taken from it; a plain value
                // counts as a failed login.
                if (!ok.isObject()) {
                    printoutFail(failed);
                    m_logger->warn(u"failed to connect!" + failureText(failed), kClass);
                    // As in loginAnswer, the failure is reported once the logout has been
                    // answered.
                    graphClient().logout([this](const Value&, const Value&) {
                        printoutInfo(u"Completed logout");
                        callFail(m_onFriendsFail);
                    });
                    return;
                }
                m_logger->info(u"Successfully connected.");
                // The login may have been made on the browser client, so its session is handed to
                // the connection's client before that client asks for the profile.
                graphClient().useSession(ok);
                graphClient().api(mePath(), [this](const Value& r, const Value& f) { getMeHandlerFriends(r, f); });
                picturesFor(ok.get(u"uid"));
                m_userInfoIsReady = true;
                // Must be set before the request is repeated: otherwise the repeated call would
                // find no login and come back to friendsLogin.
                m_isLogged = true;
                // The pending request is sent again, as it was asked.
                if (pending == Pending::Friends && m_onFriendsComplete)
                    getAllFriends(m_onFriendsComplete, m_onFriendsFail, true);
                // The slots are passed by value, so the repeated call works on copies and can
                // store them in the same slots again.
                if (pending == Pending::AppUsers && m_onFriendsComplete)
                    getAppUsersFriends(m_onFriendsComplete, m_onFriendsFail);
                if (pending == Pending::OtherApp && m_onFriendsOtherAppComplete)
                    getAppUsersFriendsOfOther(otherAppID, m_onFriendsOtherAppComplete, m_onFriendsFail);
            });
        } catch (const std::exception&) {
            m_logger->warn(u"Failed facebook login", kClass);
            callFail(m_onFriendsFail);
        }
    });
}

// Sends a post and, once it is accepted, asks for the statuses, whose answer counts as a stage.
// There is no callback for the caller: a refused post shows in the log and the printout alone.
void FacebookCommon::post(const String& path, const Value& params, platform::StringView printout) {
    graphClient().api(path,
                      [this](const Value& result, const Value& fail) {
                          if (result.isNullish()) {
                              printoutFail(fail);
                              return;
                          }
                          graphClient().api(u"/me/statuses", [this](const Value& r, const Value& f) { getStatusHandler(r, f); });
                          if (mobilePrintouts()) printoutInfo(u"Requesting statuses");
                      },
                      params, u"POST");
    // Printed when the request has been handed over, which says nothing about its outcome.
    if (mobilePrintouts()) printoutInfo(printout);
}

void FacebookCommon::postOnWall(const String& message) {
    post(u"/me/feed", Value::object({{u"message", message}}), u"Submitting post");
}

void FacebookCommon::postOnPageWall(const String& message, const String& page) {
    // The page becomes one path segment, so it is encoded: "my page" gives "/my%20page/feed".
    post(u"/" + platform::Number::encodeURIComponent(page) + u"/feed", Value::object({{u"message", message}}),
         u"Calling API");
}

void FacebookCommon::postVideo(const String& message, const String& link, const Text& name, const Text& caption,
                               const Text& description) {
    // Videos and images are both feed posts; the parameter name, "link" here and "picture" for
    // images, is what sets them apart.
    postLink(message, u"link", link, name, caption, description);
}

void FacebookCommon::postImage(const String& message, const String& imageLink, const Text& name, const Text& caption,
                               const Text& description) {
    postLink(message, u"picture", imageLink, name, caption, description);
}

void FacebookCommon::api(const String& path, ResultCallback callback, const Value& params, const String& method) {
    // The answer goes straight to the caller's callback, so nothing from it is stored here.
    graphClient().api(path, std::move(callback), params, method);
}

void FacebookCommon::postLink(const String& message, platform::StringView key, const String& link, const Text& name,
                              const Text& caption, const Text& description) {
    Value params = Value::object({{u"message", message}, {String(key), link}});
    // An absent text is left out of the parameters, while one that is present but empty is sent as
    // it is.
    if (name) params.set(u"name", *name);
    if (caption) params.set(u"caption", *caption);
    if (description) params.set(u"description", *description);
    post(u"/me/feed", params, u"Submitting post");
}

}  // namespace pimora
