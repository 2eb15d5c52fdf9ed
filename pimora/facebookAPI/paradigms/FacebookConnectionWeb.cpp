/*
 * Drives Facebook through the browser client m_browser, which graphClient also hands to the base
 * class. init must come first: it stores the caller's callbacks through the base and starts the
 * client, whose answer goes to initAnswer. Achievements are then sent as Graph API calls, and
 * invitations as dialogs the client shows.
 */
#include "pimora/facebookAPI/paradigms/FacebookConnectionWeb.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/BrowserGraphClient.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionWeb, u"facebookAPI.paradigms::FacebookConnectionWeb",
                           &FacebookCommon::staticClassInfo())

FacebookConnectionWeb::FacebookConnectionWeb() = default;

FacebookConnectionWeb::~FacebookConnectionWeb() = default;

platform::GraphClient& FacebookConnectionWeb::graphClient() { return *m_browser; }

void FacebookConnectionWeb::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                 std::shared_ptr<platform::Stage>, bool reRequest, const Text& accessToken,
                                 const String&) {
    // Both callbacks are moved into the base before the client starts, so they are in place
    // whenever its answer arrives.
    takeInitArguments(u"Initializing web facebook connection.", appID, std::move(onComplete), std::move(onFail), reRequest);
    m_browser->init(APP_IDENTIFIER, [this](const Value& success, const Value& fail) { initAnswer(success, fail); },
                    Value::object({{u"status", false}}), Value(accessToken.value_or(String())));
}

String FacebookConnectionWeb::otherAppPath(const String& appID) const {
    return u"/" + platform::Number::encodeURIComponent(appID) + fieldsQuery(u"context") + u"&";
}

void FacebookConnectionWeb::achievementPublish(const String& id, const String& appSecret, ResultCallback callback,
                                               const Value& params, const String& method) {
    // For id "12" and secret "ab" the path is /12/achievements?access_token=12%7Cab; encoding
    // keeps the "|" from standing raw in the query.
    m_browser->api(u"/" + platform::Number::encodeURIComponent(id) + u"/achievements?access_token=" +
                       platform::Number::encodeURIComponent(id + u"|" + appSecret),
                   std::move(callback), params, method);
}

void FacebookConnectionWeb::invite(const String& message, const String& title, ResultCallback onComplete,
                                   const UserList& users) {
    Value data = Value::object({{u"message", message}, {u"title", title}});
    // No list and an empty list both give an empty text and so select the app_non_users filter;
    // users "1" and "2" give to = "1,2".
    String to = users ? platform::join(*users, u",") : String();
    if (!to.empty())
        data.set(u"to", to);
    else
        data.set(u"filters", u"app_non_users");
    m_browser->ui(u"apprequests", data, std::move(onComplete));
}

void FacebookConnectionWeb::inviteNonUsers(const String& message, const String& title, Callback onComplete) {
    // The dialog gets no result callback, so onComplete runs once ui returns and says nothing
    // about whether invitations were sent.
    m_browser->ui(u"apprequests", Value::object({{u"message", message}, {u"title", title}}), {}, u"popup");
    if (onComplete) onComplete();
}

}  // namespace pimora
