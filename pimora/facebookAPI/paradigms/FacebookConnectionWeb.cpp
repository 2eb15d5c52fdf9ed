#include "pimora/facebookAPI/paradigms/FacebookConnectionWeb.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/utils/GraphClientInstance.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/BrowserGraphClient.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionWeb, u"facebookAPI.paradigms::FacebookConnectionWeb",
                           &FacebookCommon::staticClassInfo())

FacebookConnectionWeb::FacebookConnectionWeb() : m_client(platform::BrowserGraphClient::create()) {}

FacebookConnectionWeb::~FacebookConnectionWeb() = default;

platform::GraphClient& FacebookConnectionWeb::graphClient() { return *m_client; }

void FacebookConnectionWeb::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                 std::shared_ptr<platform::Stage>, bool reRequest, const Text& accessToken,
                                 const String&) {
    takeInitArguments(u"Initializing web facebook connection.", appID, std::move(onComplete), std::move(onFail), reRequest);
    m_client->timeoutMs = FacebookSettings::TIMEOUT_MS;
    m_client->init(APP_IDENTIFIER,
                   [this](const Value& success, const Value& fail) {
                       if (success.isNullish()) {
                           printoutFail(fail);
                           callFail(m_onFail);
                           return;
                       }
                       clientLogin(*m_client, [this](const Value& s, const Value& f) { loginAnswer(s, f); });
                   },
                   Value::object({{u"status", false}}), Value(accessToken.value_or(String())));
}

void FacebookConnectionWeb::clientInit(platform::GraphClient&, Handler handler) {
    m_client->init(APP_IDENTIFIER, std::move(handler), Value::object({{u"status", false}}), Value(u""));
}

void FacebookConnectionWeb::clientLogin(platform::GraphClient&, Handler handler) {
    m_client->login(std::move(handler), *FacebookSettings::EXTENDED_PERMISSIONS, m_reRequest);
}

String FacebookConnectionWeb::otherAppPath(const String& appID) const {
    return u"/" + platform::Number::encodeURIComponent(appID) + fieldsQuery(u"context") + u"&";
}

void FacebookConnectionWeb::achievementPublish(const String& id, const String& appSecret, ResultCallback callback,
                                               const Value& params, const String& method) {
    m_client->api(u"/" + platform::Number::encodeURIComponent(id) + u"/achievements?access_token=" +
                      platform::Number::encodeURIComponent(id + u"|" + appSecret),
                  std::move(callback), params, method);
}

void FacebookConnectionWeb::invite(const String& message, const String& title, ResultCallback onComplete,
                                   const UserList& users) {
    Value data = Value::object({{u"message", message}, {u"title", title}});
    String to = users ? platform::join(*users, u",") : String();
    if (!to.empty())
        data.set(u"to", to);
    else
        data.set(u"filters", u"app_non_users");
    m_client->ui(u"apprequests", data, std::move(onComplete));
}

void FacebookConnectionWeb::inviteNonUsers(const String& message, const String& title, Callback onComplete) {
    m_client->ui(u"apprequests", Value::object({{u"message", message}, {u"title", title}}), {}, u"popup");
    if (onComplete) onComplete();
}

void FacebookConnectionWeb::logout(LogoutCallback onComplete) {
    m_client->logout([onComplete](const Value& answer, const Value&) {
        if (onComplete) onComplete(answer);
    });
    m_isLogged = false;
}

void FacebookConnectionWeb::showDialogue(const String&, ResultCallback, const Value&) {
    throw platform::Error(u"Not implemented yet!");
}

std::shared_ptr<IFacebookInstance> FacebookConnectionWeb::facebookInstance() {
    return std::make_shared<GraphClientInstance>(m_client);
}

}  // namespace pimora
