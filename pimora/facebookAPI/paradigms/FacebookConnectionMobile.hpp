#pragma once
// The Facebook connection over the Graph API client library's mobile client, which logs in and
// shows dialogs in an embedded web view. It holds at most one web view at a time: login,
// publish-permission and dialog views replace the current one (disposed first), and so does the
// logout view, which loads the mobile site's logout page and ends at the site's root.
#include <vector>

#include "pimora/facebookAPI/abstract/FacebookCommon.hpp"

namespace platform {
class MobileGraphClient;
class WebView;
}  // namespace platform

namespace pimora {

class DialogWindow;

class FacebookConnectionMobile : public FacebookCommon {
public:
    PLATFORM_CLASS_INFO

    FacebookConnectionMobile();
    ~FacebookConnectionMobile() override;

    void init(const Text& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") override;
    void achievementPublish(const platform::String& id, const platform::String& appSecret, ResultCallback callback,
                            const platform::Value& params = {}, const platform::String& method = u"POST") override;
    // The "/apprequests" dialog: to the users given, or to friends who do not use the app.
    void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                const UserList& users = std::nullopt) override;
    void logout(LogoutCallback onComplete) override;
    void showDialogue(const platform::String& method, ResultCallback callback, const platform::Value& params = {}) override;
    void requestNewPublishPermissions(ResultCallback callback) override;

    // The Graph API picture address of the id's second piece at "_" (the whole id without "_").
    platform::String getImageURLById(const platform::String& userId, const platform::String& size = u"small");

    const std::shared_ptr<platform::MobileGraphClient>& client() const { return m_client; }
    const std::shared_ptr<platform::WebView>& webView() const { return m_webView; }

protected:
    platform::GraphClient& graphClient() override;
    void ownClientInit(Handler handler) override;
    void ownClientLogin(Handler handler) override;
    void beforeFriendsLogin() override { openWebView(false); }
    platform::String mePath() const override;
    platform::String otherAppPath(const platform::String& appID) const override;
    bool mobilePrintouts() const override { return true; }

private:
    std::shared_ptr<platform::MobileGraphClient> m_client;
    std::shared_ptr<platform::Stage> m_stage;
    std::shared_ptr<platform::WebView> m_webView;
    std::unique_ptr<DialogWindow> m_dialogWindow;
    std::vector<platform::String> m_idPieces;

    void openWebView(bool offScreen);
    void disposeWebView();
};

}  // namespace pimora
