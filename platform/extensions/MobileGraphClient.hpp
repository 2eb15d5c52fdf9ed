#pragma once
// The Graph API client library's mobile client: its login and permission requests run in a web
// view given by the caller; init checks a given token on "/me" with the user fields and answers
// with the user's own object in `user` (without a token it answers a failure: no session).
#include "platform/extensions/GraphClient.hpp"

namespace platform {

class Stage;

class MobileGraphClient : public GraphClient {
public:
    static std::shared_ptr<MobileGraphClient> create() { return std::make_shared<MobileGraphClient>(); }

    void init(const String& appId, Handler handler, const Value& accessToken, const String& userFields) {
        initClient(appId, std::move(handler), accessToken, userFields, false);
    }
    void login(Handler handler, const std::shared_ptr<Stage>&, const std::vector<String>& permissions,
               std::shared_ptr<WebView> view, const String& display, bool reRequest) {
        loginFlow(std::move(handler), permissions, std::move(view), display, reRequest);
    }
};

}  // namespace platform
