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
    // The client's "apprequests" dialog: to the users given, or to friends who do not use the app.
    void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                const UserList& users = std::nullopt) override;
    void inviteNonUsers(const platform::String& message, const platform::String& title, Callback onComplete = {});
    void requestNewPublishPermissions(ResultCallback) override {}

    // The connection's own client is the browser client.
    const std::shared_ptr<platform::BrowserGraphClient>& client() const { return m_browser; }

protected:
    platform::GraphClient& graphClient() override;
    platform::String otherAppPath(const platform::String& appID) const override;
};

}  // namespace pimora
