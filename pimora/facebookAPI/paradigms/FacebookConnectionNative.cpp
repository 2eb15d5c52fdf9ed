/*
 * Turns calls on the native extension, which answers by events, into operations with callbacks.
 * Login, permission, friends, profile and dialog requests follow one path: store the callbacks,
 * add listeners through listen, call the extension; the matching handler then removes the
 * listeners, stores the result and calls back. init comes first, since it creates the extension
 * the others need. Friends and profile answers arrive under the same event types and are told
 * apart by their graph path. The profile, the friends and the token are held between calls, and
 * logout clears them.
 */
#include "pimora/facebookAPI/paradigms/FacebookConnectionNative.hpp"

#include "pimora/facebookAPI/FacebookConnection.hpp"
#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/utils/FriendsOrder.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/extensions/FacebookExtension.hpp"
#include "platform/extensions/FacebookExtensionEvent.hpp"
#include "platform/core/Number.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

using platform::String;
using platform::Value;
using E = platform::FacebookExtensionEvent;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionNative, u"facebookAPI.paradigms::FacebookConnectionNative", nullptr)

namespace {
constexpr char16_t kClass[] = u"FacebookConnectionNative";
constexpr char16_t kNotSupported[] = u"Extension is not supported on this platform.";
constexpr char16_t kNotLogged[] = u"Not logged in to facebook";

// Gives no text for a record that is not an object and for a field that is absent or null, so
// callers can tell a missing field from an empty one. Values of other types are turned into text.
IFacebook::Text textField(const Value& record, platform::StringView key) {
    if (!record.isObject() || !record.has(key) || record.get(key).isNullish()) return std::nullopt;
    return record.get(key).toString();
}

// Lets callers leave out callbacks: an empty one is skipped instead of being called.
template <class F, class... A>
void callIf(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
}  // namespace

FacebookConnectionNative::FacebookConnectionNative() : m_logger(LoggerFactory::fromClass<FacebookConnection>()) {}

FacebookConnectionNative::~FacebookConnectionNative() = default;

bool FacebookConnectionNative::isSupported() { return platform::FacebookExtension::isSupported(); }

// Covers the extension's presence as well, so a method that has passed this test can use
// m_extension without a check of its own.
bool FacebookConnectionNative::loginHeld() const { return m_extension && m_extension->isAuthenticated(); }

// Adding and removing build the listener from the same object and handler, which is how a removal
// finds what was added. Both calls of an operation must therefore name the same handler and the
// same types, or a listener stays behind.
void FacebookConnectionNative::listen(std::initializer_list<const char16_t*> types,
                                      void (FacebookConnectionNative::*handler)(platform::Event&), bool on) {
    if (!m_extension) return;
    for (const char16_t* type : types) {
        if (on)
            m_extension->addEventListener(type, platform::bind(this, handler));
        else
            m_extension->removeEventListener(type, platform::bind(this, handler));
    }
}

void FacebookConnectionNative::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                    std::shared_ptr<platform::Stage>, bool, const Text&, const String& urlSchemeSuffix) {
    // The extension is created once and reused by later calls. If create returns null the flag
    // stays false, so the next init tries again.
    if (!m_extensionCreated) {
        if (!isSupported()) {
            m_logger->debug(kNotSupported, kClass);
        } else {
            m_extension = platform::FacebookExtension::create();
            m_extensionCreated = m_extension != nullptr;
        }
    }
    m_appID = appID.value_or(String());
    m_logger->info(u"Initializing facebook connection.");
    // Ends without either callback; a caller has to ask isSupported beforehand to learn of this
    // case.
    if (!isSupported() || !m_extension) {
        m_logger->debug(kNotSupported, kClass);
        return;
    }
    m_logger->info(u"Init facebook...");
    if (m_extension->isFacebookAvailable()) {
        m_extension->init(m_appID, urlSchemeSuffix);
        m_logger->info(u"initialized.");
        // Reports that the extension is ready, not that a user is logged in; that takes login.
        callIf(onComplete);
    } else {
        m_logger->warn(u"Warning: Facebook not supported on this device.", kClass);
        callIf(onFail, Text(u"Facebook not supported on this device"));
    }
}

// --- login and permissions

void FacebookConnectionNative::login(Callback onComplete, FailCallback onFail) {
    // There is one pair of login callbacks, so a second login before the answer replaces the first
    // caller's. They are also used by the profile step and by permission answers that have no
    // callback of their own.
    m_loginComplete = std::move(onComplete);
    m_loginFail = std::move(onFail);
    if (!m_extension) return;
    if (!loginHeld()) {
        // Listening starts before the request, so an answer given during the call itself is not
        // missed.
        listen({E::LOGGED_IN, E::LOGGED_OUT, E::LOGIN_CANCELLED, E::LOGIN_FAILED},
               &FacebookConnectionNative::onLoginAnswer, true);
        m_askedToLogin = true;
        std::vector<String> read;
        // This request carries read permissions only, so the publishing one is left out:
        // "email,publish_actions,user_friends" becomes "email,user_friends". Publishing is asked
        // for separately through requestNewPublishPermissions.
        for (const String& p : *FacebookSettings::EXTENDED_PERMISSIONS)
            if (p != u"publish_actions") read.push_back(p);
        m_extension->authenticateWithReadPermissions(platform::join(read, u","));
        m_logger->info(u"Waiting for login response...");
        return;
    }
    // A login is held already: the user's own record answers this call.
    m_askedToLogin = true;
    m_isLogged = true;
    // No login event comes on this path; onProfileAnswer calls m_loginComplete once it has stored
    // the record, because m_askedToLogin is set.
    getMeFacebook();
}

void FacebookConnectionNative::onLoginAnswer(platform::Event& e) {
    // The four events are alternative ends of one login, so the first to arrive removes the
    // listeners for all of them.
    listen({E::LOGGED_IN, E::LOGGED_OUT, E::LOGIN_CANCELLED, E::LOGIN_FAILED},
           &FacebookConnectionNative::onLoginAnswer, false);
    if (e.type() == E::LOGGED_IN) {
        m_logger->info(u"Logged in to facebook!");
        m_userInfoReady = true;
        m_isLogged = true;
        // A fresh login does not fetch the profile: the name, id and e-mail stay unset, and
        // userDesc returns null, until getMeFacebook has been answered.
        callIf(m_loginComplete);
        return;
    }
    auto* fe = dynamic_cast<E*>(&e);
    m_logger->info(fe ? fe->errorMessage : String());
    // Logging out, cancelling and failing all end here. The reason goes to the log only; the
    // callback gets no text.
    callIf(m_loginFail, std::nullopt);
}

void FacebookConnectionNative::requestNewPublishPermissions(ResultCallback callback) {
    m_publishCallback = std::move(callback);
    if (!m_extension) return;
    const String text = u"public_profile, publish_actions";
    m_logger->info(u"Requesting new permission '" + text + u"'...");
    listen({E::PUBLISH_PERMISSION_UPDATED, E::PUBLISH_PERMISSION_FAILED}, &FacebookConnectionNative::onPublishAnswer,
           true);
    m_extension->requestNewPublishPermissions(text);
}

void FacebookConnectionNative::onPublishAnswer(platform::Event& e) {
    listen({E::PUBLISH_PERMISSION_UPDATED, E::PUBLISH_PERMISSION_FAILED}, &FacebookConnectionNative::onPublishAnswer,
           false);
    const bool granted = e.type() == E::PUBLISH_PERMISSION_UPDATED;
    auto* fe = dynamic_cast<E*>(&e);
    const String message = fe ? fe->errorMessage : String();
    // A caller's own callback gets two null values for a grant, or null and the message for a
    // refusal. Without one, the answer goes to the callbacks stored by the last login.
    if (m_publishCallback) {
        m_publishCallback(Value(), granted ? Value() : Value(message));
    } else if (granted) {
        callIf(m_loginComplete);
    } else {
        callIf(m_loginFail, Text(message));
    }
}

// --- friends

bool FacebookConnectionNative::getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool) {
    // False is returned only here, when there is nobody to answer. True means the call was taken
    // on, not that it succeeded: it is also returned after the failure callback for a missing
    // login.
    if (!onComplete) return false;
    // A list already held is given out at once, whatever the cache argument says; only logout
    // makes the next call ask again.
    if (m_gotFriends) {
        onComplete(m_friends);
        return true;
    }
    m_friendsFail = std::move(onFail);
    m_friendsComplete = std::move(onComplete);
    if (!loginHeld()) {
        m_logger->info(kNotLogged);
        callIf(m_friendsFail, std::nullopt);
        return true;
    }
    listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onFriendsAnswer, true);
    m_extension->requestFriends(Value::object({{u"fields", FacebookSettings::FRIENDS_FIELDS}}));
    m_logger->info(u"sent friend list request.");
    return true;
}

void FacebookConnectionNative::onFriendsAnswer(platform::Event& e) {
    auto* fe = dynamic_cast<E*>(&e);
    if (!fe) return;
    if (e.type() == E::RAW_RESPONSE) {
        // Profile answers come as RAW_RESPONSE too, with the path "me". They are passed over with
        // the listeners left in place, so the friends' answer can still arrive.
        if (fe->graphPath != u"me/friends" || !fe->data.isArray() || m_gotFriends) return;
        listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onFriendsAnswer, false);
        m_friends = FriendsOrder::sorted(fe->data.asArray());
        m_gotFriends = true;
        m_friendsReady = true;
        callIf(m_friendsComplete, m_friends);
        return;
    }
    // A failure with the path "me" belongs to the profile request and is left to it. One without a
    // path cannot be assigned, so it counts as this request's; with both requests waiting, it ends
    // both.
    if (!fe->graphPath.empty() && fe->graphPath != u"me/friends") return;
    listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onFriendsAnswer, false);
    const String text = u"facebook request user's friends failed";
    m_logger->info(text);
    callIf(m_friendsFail, Text(text + fe->errorMessage));
}

void FacebookConnectionNative::getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) {
    m_appUsersComplete = std::move(onComplete);
    // With a held list the answer comes before this method returns; otherwise the filter runs when
    // getAllFriends delivers.
    if (m_gotFriends) {
        filterAppUsers(m_friends);
        return;
    }
    getAllFriends([this](const Value& friends) { filterAppUsers(friends); }, std::move(onFail));
}

// Keeps friends whose "installed" is the boolean true or the text "true"; the text "1", a number
// or a missing field drops the friend. A value that is not an array gives an empty list, and the
// callback is still called.
void FacebookConnectionNative::filterAppUsers(const Value& friends) {
    platform::ValueArray users;
    if (friends.isArray()) {
        for (const Value& f : friends.asArray()) {
            Value installed = f.isObject() ? f.get(u"installed") : Value();
            if (installed.isBoolean() ? installed.asBoolean() : (installed.isString() && installed.asString() == u"true"))
                users.push_back(f);
        }
    }
    m_appUsers = FriendsOrder::sorted(users);
    callIf(m_appUsersComplete, m_appUsers);
}

// --- dialogs

void FacebookConnectionNative::openDialog(Dialog dialog) {
    // The handler reads m_dialog to know which dialog has ended, so it is set before the dialog is
    // shown. It holds one value: a second dialog opened before the first has answered takes over
    // its place.
    m_dialog = dialog;
    listen({E::DIALOG_CANCELLED, E::DIALOG_FAILED, E::DIALOG_FINISHED}, &FacebookConnectionNative::onDialogAnswer, true);
}

void FacebookConnectionNative::inviteUsersToApp(const String& message, const Text& title, const Value& data,
                                                const Value& to, const Value&, bool frictionless, Callback onComplete,
                                                FailCallback onFail) {
    m_inviteFail = std::move(onFail);
    m_inviteComplete = std::move(onComplete);
    if (!loginHeld()) {
        m_logger->info(kNotLogged);
        callIf(m_inviteFail, std::nullopt);
        return;
    }
    m_logger->info(u"inviting friends.");
    openDialog(Dialog::Invite);
    // The "app_non_users" filter is passed whether or not "to" names anyone.
    m_extension->showGameRequestDialog(message, title ? Value(*title) : Value(), data, Value(u"app_non_users"), to,
                                       Value(), Value(), Value(), frictionless);
    m_logger->info(u"sent friend invite.");
}

void FacebookConnectionNative::inviteNonUsers(const String&, const String&, Callback) {
    m_logger->fatal(u"inviteNonUsers not supported on mobile apps.", kClass);
}

void FacebookConnectionNative::postOnFBWall(const Text& name, const Text& caption, const String&,
                                            const Text& description, const Text& linkUrl, const Text& imageUrl,
                                            const Value& extraParams, Callback onComplete, FailCallback onFail) {
    m_shareComplete = std::move(onComplete);
    m_shareFail = std::move(onFail);
    if (!loginHeld()) {
        m_logger->info(kNotLogged);
        callIf(m_shareFail, std::nullopt);
        return;
    }
    // A missing text becomes null while an empty one stays an empty text, so the extension can
    // tell the two apart; postOnWall, for one, passes empty texts.
    auto v = [](const Text& t) { return t ? Value(*t) : Value(); };
    m_logger->info(u"posting fb feed...");
    openDialog(Dialog::Share);
    m_extension->showShareDialog(v(name), v(caption), v(description), v(linkUrl), v(imageUrl), extraParams);
    m_logger->info(u"done feed post.");
}

void FacebookConnectionNative::onDialogAnswer(platform::Event& e) {
    listen({E::DIALOG_CANCELLED, E::DIALOG_FAILED, E::DIALOG_FINISHED}, &FacebookConnectionNative::onDialogAnswer,
           false);
    const Dialog dialog = m_dialog;
    // Cleared before the callbacks run, just as the listeners are removed first, so a callback can
    // open the next dialog without having its state overwritten here.
    m_dialog = Dialog::None;
    const String& type = e.type();
    if (dialog == Dialog::Invite) {
        if (type == E::DIALOG_CANCELLED) m_logger->info(u"inviteUsersToApp canceled");
        if (type == E::DIALOG_FAILED) m_logger->info(u"inviteUsersToApp failed");
        if (type == E::DIALOG_FINISHED) m_logger->info(u"inviteUsersToApp finished");
        if (type == E::DIALOG_FAILED)
            callIf(m_inviteFail, std::nullopt);
        else
            callIf(m_inviteComplete);
    } else if (dialog == Dialog::Share) {
        if (type == E::DIALOG_FAILED) callIf(m_shareFail, std::nullopt);
        if (type == E::DIALOG_FINISHED) callIf(m_shareComplete);
    }
}

void FacebookConnectionNative::postOnWall(const String& message) {
    postOnFBWall(String(), String(), message, String());
}

void FacebookConnectionNative::postOnPageWall(const String&, const String&) {
    m_logger->info(u"This facebook connection not provide post on page");
}

void FacebookConnectionNative::postVideo(const String& message, const String& link, const Text& name,
                                         const Text& caption, const Text& description) {
    // Only a missing name or caption is refused; an empty text passes. The refusal is visible in
    // the log alone, since this method takes no callbacks.
    if (!name || !caption) {
        m_logger->info(u"In this facebook connection 'name' and 'caption' cannot be null");
        return;
    }
    postOnFBWall(name, caption, message, description, link);
}

void FacebookConnectionNative::postImage(const String& message, const String& imageLink, const Text& name,
                                         const Text& caption, const Text& description) {
    if (!name || !caption) {
        m_logger->info(u"In this facebook connection 'name' and 'caption' cannot be null");
        return;
    }
    // The image address goes into the image's place and the link stays null, where postVideo fills
    // the link instead.
    postOnFBWall(name, caption, message, description, std::nullopt, imageLink);
}

// --- smaller operations

void FacebookConnectionNative::activatedApp() {
    const String name = u"fb_mobile_activate_app";
    if (REPORT_EVENTS_TO_FB && m_extension) m_extension->logAppEvent(name);
}

void FacebookConnectionNative::requestFacebookMobileAdID() {
    // The flag keeps repeated calls from adding the listener twice. It is set only once an
    // extension exists, so a call made before init can be repeated afterwards.
    if (!m_extension || m_adIdListening) return;
    m_adIdListening = true;
    listen({E::AD_ID_ANSWER}, &FacebookConnectionNative::onAdId, true);
}

void FacebookConnectionNative::onAdId(platform::Event&) {
    // The id is not kept, passed on or logged.
}

String FacebookConnectionNative::getFacebookToken() {
    const double now = platform::Runtime::instance().wallClockMs();
    // An expiry of 0 or less means none is known, and the held token is used without a time limit.
    // With an expiry of 5000, the held token is returned at 4999 and read anew at 5000.
    if (m_token && !(m_tokenExpiry > 0 && now >= m_tokenExpiry)) return *m_token;
    if (!m_extension) return String();
    m_logger->info(u"Retrieving access token...");
    String token = m_extension->accessToken();
    // No token (nobody logged in) is not kept: the next call asks again.
    if (token.empty()) return token;
    m_token = token;
    m_tokenExpiry = m_extension->accessTokenExpiry();
    return token;
}

void FacebookConnectionNative::postGraphFacebook(const String& graphPath, const Value& params, const String& httpMethod,
                                                 const Value& publishPermissions) {
    // Without a login nothing is sent, and the caller is not told. The closing log line marks the
    // return of the call, not an answer from the service.
    if (!loginHeld()) return;
    m_logger->info(u"Graph posting...");
    m_extension->graphRequest(graphPath, httpMethod, params, publishPermissions);
    m_logger->info(u"post complete.");
}

void FacebookConnectionNative::logout(LogoutCallback onComplete) {
    m_logger->info(u"logout fb.");
    if (m_extension) m_extension->logout();
    m_logger->info(u"done logout.");
    m_isLogged = false;
    // Nothing of this user outlives the logout: the next login may be someone else.
    m_token.reset();
    m_tokenExpiry = 0;
    m_friends = Value();
    // Has to be cleared together with the list, or getAllFriends would hand out the null value as
    // a valid answer.
    m_gotFriends = false;
    m_appUsers = Value();
    // onProfileAnswer takes a record only while this is null, so clearing it is what lets the next
    // user's record in.
    m_profile = Value();
    m_userId = m_firstName = m_lastName = m_fullName = m_gender = m_email = std::nullopt;
    // Called straight away, without waiting for an event from the extension, and also when there
    // is no extension.
    callIf(onComplete, Value());
}

// --- the user's own record

void FacebookConnectionNative::getMeFacebook() {
    m_logger->info(u"gets user facebook info");
    if (!loginHeld()) {
        m_logger->info(u"not logged in facebook fail getMeFacebook");
        return;
    }
    listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onProfileAnswer, true);
    // The extension takes the fields as a list, so the shared text is split: "id,name" becomes
    // "id" and "name".
    m_extension->requestUserProfile(platform::split(FacebookSettings::USER_FIELDS, u","));
    m_logger->info(u"sent profile request.");
}

void FacebookConnectionNative::onProfileAnswer(platform::Event& e) {
    auto* fe = dynamic_cast<E*>(&e);
    if (!fe) return;
    if (e.type() == E::RAW_RESPONSE) {
        // Friends answers share this event type; they are ignored and the wait goes on.
        if (fe->graphPath != u"me") return;
        listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onProfileAnswer, false);
        if (!m_profile.isNullish() || !fe->data.isArray() || fe->data.length() == 0) return;
        // The record arrives as the first element of an array. Gender, e-mail, full name and id
        // stand at its top level, while the first and last name are nested under "properties"; if
        // that part is missing, those two stay unset.
        m_profile = fe->data.at(0);
        Value properties = m_profile.isObject() ? m_profile.get(u"properties") : Value();
        m_gender = textField(m_profile, u"gender");
        m_email = textField(m_profile, u"email");
        m_fullName = textField(m_profile, u"name");
        m_userId = textField(m_profile, u"id");
        m_firstName = textField(properties, u"first_name");
        m_lastName = textField(properties, u"last_name");
        m_userInfoReady = true;
        // A getMeFacebook call made before any login only stores the record, without calling the
        // login callback.
        if (m_askedToLogin) callIf(m_loginComplete);
        return;
    }
    if (!fe->graphPath.empty() && fe->graphPath != u"me") return;
    listen({E::RAW_RESPONSE, E::REQUEST_FAILED}, &FacebookConnectionNative::onProfileAnswer, false);
    m_logger->info(u"facebook request user information failed");
    callIf(m_loginFail, Text(e.type() + u" " + fe->errorMessage));
}

// --- getters

bool FacebookConnectionNative::isReady() const {
    // The result latches: once both the user and the friends have been ready, it stays true. The
    // field is mutable so that this const method can store it.
    if (m_userInfoReady && m_friendsReady) m_allReady = true;
    return m_allReady;
}

// Asks the extension each time, unlike IsLogged, which returns the flag kept here. With a session
// left from an earlier run, this one can be true while the flag is still false until login is
// called.
bool FacebookConnectionNative::isLogged() const { return loginHeld(); }

std::shared_ptr<UserDesc> FacebookConnectionNative::userDesc() {
    // There is no description until a record with an id is held, since the names and the picture
    // address below are built from the id.
    if (m_profile.isNullish() || !m_userId) return nullptr;
    Value properties = m_profile.isObject() ? m_profile.get(u"properties") : Value();
    auto user = std::make_shared<UserDesc>();
    // Id "7" gives "fb_7" for both.
    user->UserName = user->SocialID = u"fb_" + *m_userId;
    user->UserID = m_userId;
    Text first = textField(properties, u"first_name");
    // Falls back to the full name when the record has no separate first name.
    user->FirstName = first ? first : textField(m_profile, u"name");
    user->LastName = textField(properties, u"last_name");
    user->Birthday = textField(properties, u"birthday");
    user->Link = textField(properties, u"link");
    user->Website = textField(properties, u"website");
    user->Email = m_email;
    user->Gender = m_gender;
    user->userObject = m_profile;
    user->PhotoURL(FacebookSettings::GRAPH_URL + u"/" + platform::Number::encodeURIComponent(*m_userId) +
                   u"/picture?type=large");
    return user;
}

std::shared_ptr<IFacebookInstance> FacebookConnectionNative::facebookInstance() {
    // Points at this object through an empty owner, so the result neither keeps the connection
    // alive nor deletes it. It must not be used after the connection is gone.
    return std::shared_ptr<IFacebookInstance>(std::shared_ptr<void>(), this);
}

// May read a new token from the extension; when there is none, the field holds an empty text and
// not null.
Value FacebookConnectionNative::getSession() { return Value::object({{u"accessToken", getFacebookToken()}}); }

}  // namespace pimora
