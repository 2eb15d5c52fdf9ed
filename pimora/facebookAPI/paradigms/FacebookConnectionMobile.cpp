/*
 * Drives the Graph API's mobile client and supplies the web views that its login, permission
 * requests and dialogues run in. init stores the stage and any token, then asks the client for a
 * session: a success goes straight to the handler of the user's record, anything else opens a view
 * and logs in. The order matters throughout, because m_webView is handed to the client or the
 * dialogue window as it stands at that moment, so it is opened first. Logout works without the
 * client's help, by loading a page and watching where the view ends up.
 */
#include "pimora/facebookAPI/paradigms/FacebookConnectionMobile.hpp"

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"
#include "pimora/facebookAPI/windows/DialogWindow.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/PrimitivesTools.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"
#include "platform/extensions/MobileGraphClient.hpp"
#include "platform/extensions/WebView.hpp"
#include "platform/net/URLVariables.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

using platform::String;
using platform::Value;
using platform::WebView;

PLATFORM_DEFINE_CLASS_INFO(FacebookConnectionMobile, u"facebookAPI.paradigms::FacebookConnectionMobile",
                           &FacebookCommon::staticClassInfo())

namespace {
// Disposes a web view, tracing and dropping an error of the disposal.
void disposeQuietly(const std::shared_ptr<WebView>& view) {
    if (!view) return;
    // Listeners go first, so that nothing dispatched during the disposal reaches a handler.
    view->removeAllEventListeners();
    try {
        view->dispose();
    } catch (const std::exception&) {
        platform::Runtime::instance().log(u"[FacebookConnectionMobile] the web view's disposal failed");
    }
}
}  // namespace

FacebookConnectionMobile::FacebookConnectionMobile() : m_client(platform::MobileGraphClient::create()) {}

// The quiet disposal matters here: an exception leaving a destructor would end the process.
FacebookConnectionMobile::~FacebookConnectionMobile() { disposeQuietly(m_webView); }

platform::GraphClient& FacebookConnectionMobile::graphClient() { return *m_client; }

// The trailing "&" leaves the query open, so another parameter can be appended directly.
String FacebookConnectionMobile::mePath() const {
    return u"/me" + fieldsQuery(FacebookSettings::USER_FIELDS) + u"&";
}

String FacebookConnectionMobile::otherAppPath(const String& appID) const {
    // The id becomes one path segment, so it is encoded: a "/" or "?" in it would otherwise change
    // the request.
    return u"/" + platform::Number::encodeURIComponent(appID) +
           fieldsQuery(u"context.fields(friends_using_app.limit(20))");
}

// Replaces the current view. With a stage of 1024 by 768, an off-screen view starts at x = 1024,
// just past the right edge, and moves to x = 0 at its first COMPLETE; an on-screen one starts at
// 0. Without a stage the view has no size.
void FacebookConnectionMobile::openWebView(bool offScreen) {
    disposeWebView();
    auto view = WebView::create();
    view->timeoutMs = FacebookSettings::TIMEOUT_MS;
    const double w = m_stage ? m_stage->stageWidth() : 0;
    const double h = m_stage ? m_stage->stageHeight() : 0;
    view->stage(m_stage);
    view->viewPort(platform::Rectangle(offScreen ? w : 0, 0, w, h));
    if (offScreen) {
        // The listener must know its own token to remove itself, but the token exists only once
        // the listener is built, so both share a cell that is filled in afterwards. The view is
        // captured weakly because it holds this listener, and a strong pointer would keep it alive
        // in a cycle.
        auto token = std::make_shared<uint64_t>(0);
        std::weak_ptr<WebView> weak = view;
        platform::Listener onFirst([weak, token, w, h](platform::Event&) {
            auto v = weak.lock();
            if (!v) return;
            // Removed after one use, so later page loads do not set the view port again.
            v->removeEventListenerByToken(WebView::COMPLETE, *token);
            v->viewPort(platform::Rectangle(0, 0, w, h));
        });
        *token = onFirst.token();
        view->addEventListener(WebView::COMPLETE, onFirst);
    }
    m_webView = view;
}

void FacebookConnectionMobile::disposeWebView() {
    disposeQuietly(m_webView);
    m_webView.reset();
}

void FacebookConnectionMobile::init(const Text& appID, Callback onComplete, FailCallback onFail,
                                    std::shared_ptr<platform::Stage> stage, bool reRequest, const Text& accessToken,
                                    const String&) {
    takeInitArguments(u"Initializing facebook connection.", appID, std::move(onComplete), std::move(onFail), reRequest);
    m_stage = std::move(stage);
    // A missing token leaves one stored earlier in place.
    if (accessToken) m_accessToken = accessToken;
    // The callbacks hold a bare this, so the connection has to be alive when the client answers.
    m_client->init(APP_IDENTIFIER,
                   [this](const Value& success, const Value& fail) {
                       if (success.isNullish()) {
                           printoutInfo(u"Internal Error. Attempt login. info:" + PrimitivesTools::stringifyObject(fail));
                           // ownClientLogin passes m_webView on, so the view has to exist before
                           // the login starts.
                           openWebView(true);
                           printoutInfo(u"Calling login API");
                           clientLogin(*m_client, [this](const Value& s, const Value& f) { loginAnswer(s, f); });
                           return;
                       }
                       m_isLogged = true;
                       getMeHandler(success.get(u"user"), Value());
                   },
                   m_accessToken ? Value(*m_accessToken) : Value(), FacebookSettings::USER_FIELDS);
}

// Sends the same request as init, but the answer goes to the given handler alone, with no login
// attempt on failure.
void FacebookConnectionMobile::ownClientInit(Handler handler) {
    m_client->init(APP_IDENTIFIER, std::move(handler), m_accessToken ? Value(*m_accessToken) : Value(),
                   FacebookSettings::USER_FIELDS);
}

void FacebookConnectionMobile::ownClientLogin(Handler handler) {
    m_client->login(std::move(handler), m_stage, *FacebookSettings::EXTENDED_PERMISSIONS, m_webView, u"touch",
                    m_reRequest);
}

void FacebookConnectionMobile::achievementPublish(const String& id, const String&, ResultCallback callback,
                                                  const Value& params, const String& method) {
    m_client->api(u"/" + platform::Number::encodeURIComponent(id) + u"/achievements", std::move(callback), params,
                  method);
}

void FacebookConnectionMobile::invite(const String& message, const String& title, ResultCallback onComplete,
                                      const UserList& users) {
    // Users "1" and "2" are sent as "to" = "1,2". A list that is present but empty still counts as
    // given; the filter is used only when there is no list.
    Value params = Value::object({{u"message", message}, {u"method", u"apprequests"}, {u"title", title}});
    if (users)
        params.set(u"to", platform::join(*users, u","));
    else
        params.set(u"filters", Value::array({Value(u"app_non_users")}));
    showDialogue(u"/apprequests", std::move(onComplete), params);
}

void FacebookConnectionMobile::showDialogue(const String& method, ResultCallback callback, const Value& params) {
    Value vars = params.isObject() ? params : Value::object();
    // A token supplied by the caller in params wins over the stored one.
    if (!vars.has(u"access_token") && m_accessToken) vars.set(u"access_token", *m_accessToken);
    printoutInfo(u"Calling Dialogue API");
    openWebView(false);
    m_dialogWindow = std::make_unique<DialogWindow>([this, callback](const Value& variables, const Value& reason) {
        printoutInfo(u"Completed Dialogue");
        // The window is detached from this callback before the caller is told, but the object
        // itself stays until the next dialogue replaces it.
        if (m_dialogWindow) m_dialogWindow->callback(nullptr);
        if (callback) callback(variables, reason);
    });
    m_dialogWindow->open(method, APP_IDENTIFIER, m_webView, vars);
}

void FacebookConnectionMobile::requestNewPublishPermissions(ResultCallback callback) {
    openWebView(true);
    m_client->requestExtendedPermissions(std::move(callback), {u"publish_actions"}, m_webView);
}

void FacebookConnectionMobile::logout(LogoutCallback onComplete) {
    printoutInfo(u"Logging out");
    disposeWebView();
    auto view = WebView::create();
    view->timeoutMs = FacebookSettings::TIMEOUT_MS;
    // Zero width and height: the logout page loads without being shown.
    view->viewPort(platform::Rectangle(0, 50, 0, 0));
    view->stage(m_stage);
    m_webView = view;
    const String root = FacebookSettings::MOBILE_SITE_URL;
    Value session = m_client->getSession();
    platform::URLVariables vars;
    vars.set(u"next", root);
    vars.set(u"access_token", session.isObject() && session.get(u"accessToken").isString()
                                  ? session.get(u"accessToken").asString()
                                  : String());
    vars.set(u"confirm", u"1");
    // Cleared at once, before the logout page has answered.
    m_isLogged = false;
    long schemeEnd = platform::indexOf(root, u"://");
    const String hostPart = schemeEnd < 0 ? root : platform::substring(root, schemeEnd + 3);
    auto listener = [this, view, onComplete, hostPart](platform::Event& e) {
        const String& location = view->location();
        const bool atRoot = location == u"http://" + hostPart + u"/" || location == u"https://" + hostPart + u"/";
        // Pages on the way to the root are ignored. An error ends the logout too, and onComplete
        // gets the same null value in both cases.
        if (!atRoot && e.type() != WebView::ERROR) return;
        disposeQuietly(view);
        // Compared first, so that a different view held by now is not dropped.
        if (m_webView == view) m_webView.reset();
        if (onComplete) onComplete(Value());
    };
    // Registered before loadURL, so that no event of the load is missed.
    for (const char16_t* type : {WebView::COMPLETE, WebView::LOCATION_CHANGE, WebView::ERROR})
        view->addEventListener(type, listener);
    view->loadURL(root + u"/logout.php?" + vars.toString());
}

String FacebookConnectionMobile::getImageURLById(const String& userId, const String& size) {
    m_idPieces = platform::split(userId, u"_");
    // "10_20" gives "20", "10_20_30" gives "20" as well, and "10" is used whole.
    const String piece = m_idPieces.size() > 1 ? m_idPieces[1] : userId;
    platform::URLVariables vars;
    vars.set(u"type", size);
    return FacebookSettings::GRAPH_URL + u"/" + platform::Number::encodeURIComponent(piece) + u"/picture?" +
           vars.toString();
}

}  // namespace pimora
