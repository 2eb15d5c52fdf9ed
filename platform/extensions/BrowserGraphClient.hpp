#pragma once
// The Graph API client library's browser client (on the phone, the hosting page's script): init
// with options and a token, login in a hidden web view of its own, and Facebook's own dialogs
// (ui), whose outcome is read from the redirect address like a login's.
#include "platform/extensions/GraphClient.hpp"

namespace platform {

class BrowserGraphClient : public GraphClient {
public:
    static std::shared_ptr<BrowserGraphClient> create() { return std::make_shared<BrowserGraphClient>(); }

    void init(const String& appId, Handler handler, const Value& options, const Value& accessToken);
    void login(Handler handler, const std::vector<String>& permissions, bool reRequest) {
        loginFlow(std::move(handler), permissions, nullptr, {}, reRequest);
    }
    // The dialog `method` with the data's fields (URL-encoded), app_id and redirect_uri; the
    // answer is the outcome address's variables, or a failure with its error_reason.
    void ui(const String& method, const Value& data, Handler handler, const String& display = {});

    const Value& options() const { return m_options; }

private:
    Value m_options;
};

}  // namespace platform
