/*
 * Runs the connection on a desktop client, with init handing its answer to the shared initAnswer
 * and later logins using the re-request flag stored there. Achievements go through the browser
 * client instead, which first takes over the desktop client's session.
 */
#include "pimora/facebookAPI/paradigms/FacebookConnectionDesktop.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Number.hpp"
#include "platform/extensions/BrowserGraphClient.hpp"
#include "platform/extensions/DesktopGraphClient.hpp"

namespace pimora {

using platform::String;
using platform::Value;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionDesktop, u"facebookAPI.paradigms::FacebookConnectionDesktop",
                           &FacebookCommon::staticClassInfo())

FacebookConnectionDesktop::FacebookConnectionDesktop() : m_client(platform::DesktopGraphClient::create()) {}

FacebookConnectionDesktop::~FacebookConnectionDesktop() = default;

platform::GraphClient& FacebookConnectionDesktop::graphClient() { return *m_client; }

void FacebookConnectionDesktop::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                     std::shared_ptr<platform::Stage>, bool reRequest, const Text& accessToken,
                                     const String&) {
    // Comes before the client's init, which reads APP_IDENTIFIER and whose answer needs the
    // callbacks stored here. The stage and the URL scheme suffix are not used.
    takeInitArguments(u"Initializing facebook connection.", appID, std::move(onComplete), std::move(onFail), reRequest);
    m_client->init(APP_IDENTIFIER, [this](const Value& success, const Value& fail) { initAnswer(success, fail); },
                   accessToken ? Value(*accessToken) : Value());
}

// Unlike init, this passes no token and gives the answer straight to the handler, leaving init's
// callbacks alone.
void FacebookConnectionDesktop::ownClientInit(Handler handler) { m_client->init(APP_IDENTIFIER, std::move(handler), Value()); }

void FacebookConnectionDesktop::ownClientLogin(Handler handler) {
    m_client->login(std::move(handler), m_reRequest, *FacebookSettings::EXTENDED_PERMISSIONS);
}

// The id "123" gives "/123" followed by the encoded fields query for context. Encoding keeps a
// slash or question mark in the id from changing the path.
String FacebookConnectionDesktop::otherAppPath(const String& appID) const {
    return u"/" + platform::Number::encodeURIComponent(appID) + fieldsQuery(u"context");
}

void FacebookConnectionDesktop::achievementPublish(const String& id, const String&, ResultCallback callback,
                                                   const Value& params, const String& method) {
    // The session has to be handed over before the request, so that it is made under the desktop
    // login. The app secret is ignored.
    m_browser->useSession(m_client->getSession());
    m_browser->api(u"/" + platform::Number::encodeURIComponent(id) + u"/achievements", std::move(callback), params,
                   method);
}

// Only logs; the callback is dropped, so a caller must not wait for an answer.
void FacebookConnectionDesktop::invite(const String&, const String&, ResultCallback, const UserList&) {
    m_logger->fatal(u"inviteNonUsers not supported on desktop apps.", u"FacebookConnectionDesktop");
}

void FacebookConnectionDesktop::requestNewPublishPermissions(ResultCallback callback) {
    m_client->requestExtendedPermissions(std::move(callback), {u"publish_actions"});
}

}  // namespace pimora
