#pragma once
// The Facebook connection over the Graph API client library's desktop client: init readies the
// client, then logs in; invites and web dialogs are not offered here.
#include "pimora/facebookAPI/abstract/FacebookCommon.hpp"

namespace platform {
class DesktopGraphClient;
}

namespace pimora {

class FacebookConnectionDesktop : public FacebookCommon {
public:
    PLATFORM_CLASS_INFO

    FacebookConnectionDesktop();
    ~FacebookConnectionDesktop() override;

    void init(const Text& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") override;
    // Through the browser client, with the desktop client's login.
    void achievementPublish(const platform::String& id, const platform::String& appSecret, ResultCallback callback,
                            const platform::Value& params = {}, const platform::String& method = u"POST") override;
    // Not offered on desktop: a line at fatal level, nothing else.
    void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                const UserList& users = std::nullopt) override;
    void requestNewPublishPermissions(ResultCallback callback) override;

    const std::shared_ptr<platform::DesktopGraphClient>& client() const { return m_client; }

protected:
    platform::GraphClient& graphClient() override;
    void ownClientInit(Handler handler) override;
    void ownClientLogin(Handler handler) override;
    platform::String otherAppPath(const platform::String& appID) const override;
    bool keepsLoginStatus() const override { return false; }

private:
    std::shared_ptr<platform::DesktopGraphClient> m_client;
};

}  // namespace pimora
