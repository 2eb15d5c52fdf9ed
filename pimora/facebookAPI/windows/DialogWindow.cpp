/*
 * Runs one web dialog from request to answer. open builds the address and listens to the web view;
 * onPage checks the view's location on each event and, once it shows an outcome, disposes the view
 * and then calls the callback. The m_alive flag keeps late events from reaching a destroyed
 * window.
 */
#include "pimora/facebookAPI/windows/DialogWindow.hpp"

#include "platform/extensions/GraphClient.hpp"
#include "platform/extensions/WebView.hpp"
#include "platform/net/URLVariables.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

using platform::String;
using platform::Value;
using platform::WebView;

DialogWindow::DialogWindow(Callback callback) : m_callback(std::move(callback)) {}

DialogWindow::~DialogWindow() {
    *m_alive = false;
    disposeView();
}

void DialogWindow::open(const String& method, const String& applicationId, std::shared_ptr<WebView> webView,
                        const Value& params) {
    m_webView = std::move(webView);
    platform::URLVariables vars;
    if (params.isObject())
        for (const auto& [key, value] : params.asObject().members())
            if (value.toBoolean()) vars.set(key, value.toString());
    // These three come after the caller's params so that they replace fields of the same name.
    vars.set(u"app_id", applicationId);
    vars.set(u"redirect_uri", platform::GraphClient::LOGIN_SUCCESS_URL);
    vars.set(u"display", u"touch");
    if (!m_webView) return;
    // The listener holds the flag weakly: it does nothing once the flag is false or gone with the
    // window.
    std::weak_ptr<bool> alive = m_alive;
    auto listener = [this, alive](platform::Event& e) {
        if (alive.lock() && *alive.lock()) onPage(e);
    };
    for (const char16_t* type : {WebView::COMPLETE, WebView::ERROR, WebView::LOCATION_CHANGE})
        m_webView->addEventListener(type, listener);
    m_webView->loadURL(FACEBOOK_DIALOG_URL + method + u"?" + vars.toString());
}

void DialogWindow::onPage(platform::Event& e) {
    if (!m_webView) return;
    const String location = m_webView->location();
    // A local copy stays valid even if the callback replaces m_callback or destroys this window.
    Callback callback = m_callback;
    if (platform::GraphClient::isFailAddress(location)) {
        disposeView();
        if (callback) callback(Value(), getURLVariables(location).get(u"error_reason"));
    } else if (platform::GraphClient::isSuccessAddress(location)) {
        disposeView();
        if (callback) callback(getURLVariables(location), Value());
    } else if (e.type() == WebView::ERROR) {
        // Checked last, because a load error at a success or fail address still counts as that
        // outcome.
        disposeView();
        if (callback) callback(Value(), Value(u"error"));
    }
}

Value DialogWindow::getURLVariables(platform::StringView address) {
    String text(address);
    // For "...?a=1#_=_" the tail is cut first, leaving "a=1" to decode rather than "1#_=_" as the
    // value.
    long tail = platform::lastIndexOf(text, u"#_=_");
    if (tail >= 0) text = platform::substring(text, 0, tail);
    long q = platform::indexOf(text, u"?");
    if (q < 0) return Value::object();
    return platform::GraphClient::decodeVariables(platform::substring(text, q + 1));
}

void DialogWindow::disposeView() {
    if (!m_webView) return;
    // The member is emptied before disposal, so a nested call finds no view and returns.
    std::shared_ptr<WebView> view = std::move(m_webView);
    m_webView.reset();
    view->removeAllEventListeners();
    // The destructor comes through here too, so a standard exception is logged and goes no
    // further.
    try {
        view->dispose();
    } catch (const std::exception& e) {
        platform::Runtime::instance().log(u"[DialogWindow] the web view's disposal failed");
    }
}

// Closes the dialog without an answer: the view goes first, then the callback is dropped.
void DialogWindow::destroy() {
    disposeView();
    m_callback = nullptr;
}

}  // namespace pimora
