/*
 * Adds stored options and dialogs to the shared Graph client. A dialog is an address built from
 * the caller's fields and the client's own, opened in a new web view whose outcome goes to the
 * handler.
 */
#include "platform/extensions/BrowserGraphClient.hpp"

#include "platform/extensions/WebView.hpp"
#include "platform/net/URLVariables.hpp"

namespace platform {

void BrowserGraphClient::init(const String& appId, Handler handler, const Value& options, const Value& accessToken) {
    m_options = options;
    initClient(appId, std::move(handler), accessToken, {}, true);
}

void BrowserGraphClient::ui(const String& method, const Value& data, Handler handler, const String& display) {
    URLVariables vars;
    // Data that is not an object adds no fields, and null members are left out rather than sent as
    // text.
    if (data.isObject())
        for (const auto& [key, value] : data.asObject().members())
            if (!value.isNullish()) vars.set(key, value.toString());
    // Set after the caller's data so that the client's own values come last.
    vars.set(u"app_id", m_appId);
    vars.set(u"redirect_uri", LOGIN_SUCCESS_URL);
    if (!display.empty()) vars.set(u"display", display);
    runFlow(UI_URL + u"/" + method + u"?" + vars.toString(), WebView::create(), std::move(handler));
}

}  // namespace platform
