#pragma once
// The Graph API client library's desktop client: init holds the client ready (checking a given
// token on "/me"); its login runs the OAuth page in a hidden web view of its own.
#include "platform/extensions/GraphClient.hpp"

namespace platform {

class DesktopGraphClient : public GraphClient {
public:
    static std::shared_ptr<DesktopGraphClient> create() { return std::make_shared<DesktopGraphClient>(); }

    void init(const String& appId, Handler handler, const Value& accessToken) {
        initClient(appId, std::move(handler), accessToken, {}, true);
    }
    void login(Handler handler, bool reRequest, const std::vector<String>& permissions) {
        loginFlow(std::move(handler), permissions, nullptr, {}, reRequest);
    }
};

}  // namespace platform
