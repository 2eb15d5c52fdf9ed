#pragma once
// A Facebook web dialog in a web view: open() loads the dialog's address and the outcome is read
// from the address Facebook redirects to, the library's login-success address (the callback gets
// its variables) or its login-fail address (the callback gets none and the error reason). A page
// error at any other address ends the dialog too, with the reason "error". The dialog answers
// once and disposes its web view.
#include <functional>
#include <memory>

#include "platform/core/ProcessState.hpp"
#include "platform/core/Value.hpp"

namespace platform {
class Event;
class WebView;
}  // namespace platform

namespace pimora {

// The initial values of DialogWindow's process-wide fields.
struct DialogWindowFields {
    platform::String FACEBOOK_DIALOG_URL = u"https://www.facebook.com/dialog";
};

class DialogWindow {
public:
    using Callback = std::function<void(const platform::Value& variables, const platform::Value& errorReason)>;

    static inline platform::ProcessFields<DialogWindowFields> s_statics;
    // The base of every dialog address.
    static inline platform::String& FACEBOOK_DIALOG_URL = s_statics->FACEBOOK_DIALOG_URL;

    explicit DialogWindow(Callback callback);
    ~DialogWindow();

    // params: an object whose truthy fields become the query (lists in their text form), with
    // app_id, redirect_uri and display "touch" set over any of the caller's.
    void open(const platform::String& method, const platform::String& applicationId,
              std::shared_ptr<platform::WebView> webView, const platform::Value& params);
    // The decoded query variables of an address ("#_=_" at the end cut off); empty without "?".
    static platform::Value getURLVariables(platform::StringView address);

    const Callback& callback() const { return m_callback; }
    void callback(Callback callback) { m_callback = std::move(callback); }
    void destroy();

private:
    std::shared_ptr<platform::WebView> m_webView;
    Callback m_callback;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    void onPage(platform::Event& e);
    void disposeView();
};

}  // namespace pimora
