#pragma once
// The Facebook connection over the Graph API client library's browser client: init readies the
// client and logs in; invites go through Facebook's own "apprequests" dialog of the client.
#include "pimora/facebookAPI/abstract/FacebookCommon.hpp"

namespace pimora {

class FacebookConnectionWeb : public FacebookCommon {
public:
    PLATFORM_CLASS_INFO

    FacebookConnectionWeb();
    ~FacebookConnectionWeb() override;

    void init(const Text& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") override;
    // The app access token (id + "|" + appSecret) goes only into the URL-encoded query.
    void achievementPublish(const platform::String& id, const platform::String& appSecret, ResultCallback callback,
                            const platform::Value& params = {}, const platform::String& method = u"POST") override;
    void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                const UserList& users = std::nullopt) override;
    void inviteNonUsers(const platform::String& message, const platform::String& title, Callback onComplete = {});
    void logout(LogoutCallback onComplete) override;
    void showDialogue(const platform::String& method, ResultCallback callback, const platform::Value& params = {}) override;
    void requestNewPublishPermissions(ResultCallback) override {}
    std::shared_ptr<IFacebookInstance> facebookInstance() override;

    const std::shared_ptr<platform::BrowserGraphClient>& client() const { return m_client; }

protected:
    platform::GraphClient& graphClient() override;
    platform::BrowserGraphClient& browserClient() override { return *m_client; }
    void clientLogin(platform::GraphClient& client, Handler handler) override;
    void clientInit(platform::GraphClient& client, Handler handler) override;
    platform::String otherAppPath(const platform::String& appID) const override;

private:
    std::shared_ptr<platform::BrowserGraphClient> m_client;
};

}  // namespace pimora
