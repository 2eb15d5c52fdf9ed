#include "pimora/facebookAPI/paradigms/FacebookConnectionDesktop.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/utils/GraphClientInstance.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/BrowserGraphClient.hpp"
#include "platform/extensions/DesktopGraphClient.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionDesktop, u"facebookAPI.paradigms::FacebookConnectionDesktop",
                           &FacebookCommon::staticClassInfo())

FacebookConnectionDesktop::FacebookConnectionDesktop()
    : m_client(platform::DesktopGraphClient::create()), m_browser(platform::BrowserGraphClient::create()) {}

FacebookConnectionDesktop::~FacebookConnectionDesktop() = default;

platform::GraphClient& FacebookConnectionDesktop::graphClient() { return *m_client; }

void FacebookConnectionDesktop::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                     std::shared_ptr<platform::Stage>, bool reRequest, const Text& accessToken,
                                     const String&) {
    takeInitArguments(u"Initializing facebook connection.", appID, std::move(onComplete), std::move(onFail), reRequest);
    m_client->timeoutMs = m_browser->timeoutMs = FacebookSettings::TIMEOUT_MS;
    m_client->init(APP_IDENTIFIER,
                   [this](const Value& success, const Value& fail) {
                       if (success.isNullish()) {
                           printoutFail(fail);
                           callFail(m_onFail);
                           return;
                       }
                       m_client->login([this](const Value& s, const Value& f) { loginAnswer(s, f); }, m_reRequest,
                                       *FacebookSettings::EXTENDED_PERMISSIONS);
                   },
                   accessToken ? Value(*accessToken) : Value());
}

void FacebookConnectionDesktop::clientInit(platform::GraphClient& client, Handler handler) {
    if (&client == m_browser.get())
        m_browser->init(APP_IDENTIFIER, std::move(handler), Value::object({{u"status", false}}), Value(u""));
    else
        m_client->init(APP_IDENTIFIER, std::move(handler), Value());
}

void FacebookConnectionDesktop::clientLogin(platform::GraphClient& client, Handler handler) {
    if (&client == m_browser.get())
        m_browser->login(std::move(handler), *FacebookSettings::EXTENDED_PERMISSIONS, m_reRequest);
    else
        m_client->login(std::move(handler), m_reRequest, *FacebookSettings::EXTENDED_PERMISSIONS);
}

String FacebookConnectionDesktop::otherAppPath(const String& appID) const {
    return u"/" + platform::Number::encodeURIComponent(appID) + fieldsQuery(u"context");
}

void FacebookConnectionDesktop::achievementPublish(const String& id, const String&, ResultCallback callback,
                                                   const Value& params, const String& method) {
    m_browser->useSession(m_client->getSession());
    m_browser->api(u"/" + platform::Number::encodeURIComponent(id) + u"/achievements", std::move(callback), params,
                   method);
}

void FacebookConnectionDesktop::invite(const String&, const String&, ResultCallback, const UserList&) {
    m_logger->fatal(u"inviteNonUsers not supported on desktop apps.", u"FacebookConnectionDesktop");
}

void FacebookConnectionDesktop::logout(LogoutCallback onComplete) {
    m_client->logout([onComplete](const Value& answer, const Value&) {
        if (onComplete) onComplete(answer);
    });
    m_isLogged = false;
}

void FacebookConnectionDesktop::showDialogue(const String&, ResultCallback, const Value&) {
    throw platform::Error(u"Not implemented yet!");
}

void FacebookConnectionDesktop::requestNewPublishPermissions(ResultCallback callback) {
    m_client->requestExtendedPermissions(std::move(callback), {u"publish_actions"});
}

std::shared_ptr<IFacebookInstance> FacebookConnectionDesktop::facebookInstance() {
    return std::make_shared<GraphClientInstance>(m_client);
}

}  // namespace pimora
