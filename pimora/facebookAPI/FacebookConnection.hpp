#pragma once
// The SDK's front for Facebook. It holds one connection picked by the profile given to its
// constructor (FacebookProfiler: web, desktop, mobile for any other name, custom for a caller's
// own class) and forwards to it, reports each operation to the analytics services, keeps the
// first facade whose init completed as Instance and announces every completion as "connect" on
// dispatcher. In the proxy profile it holds no connection and answers at once from canned data.
//
// The SDK initiator recognises this class in its module list (the class, or an instance of it)
// and counts it as a started module; it neither makes nor initialises a facade.
#include <functional>
#include <memory>
#include <optional>

#include "pimora/facebookAPI/abstract/IFacebook.hpp"
#include "pimora/facebookAPI/settings/FacebookPermissionsConf.hpp"
#include "platform/core/HasClassInfo.hpp"

namespace platform {
class EventDispatcher;
}

namespace pimora {

class Logger;
class UserProxy;

class FacebookConnection : public platform::HasClassInfo, public IFacebook {
public:
    PLATFORM_CLASS_INFO

    static constexpr char16_t CONNECT[] = u"connect";
    // Makes the caller's own connection for the "custom" profile.
    using ConnectionClass = std::function<std::shared_ptr<platform::HasClassInfo>()>;

    explicit FacebookConnection(platform::String profile = u"mobile",
                                const std::optional<FacebookPermissionsConf>& conf = std::nullopt,
                                ConnectionClass connectionClass = nullptr);
    ~FacebookConnection() override;

    // The first facade whose init completed; null before.
    static FacebookConnection* Instance();
    static platform::EventDispatcher& dispatcher();

    const platform::String& profile() const { return m_profile; }
    const std::shared_ptr<IFacebook>& connection() const { return m_connection; }

    void init(const Text& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") override;
    void api(const platform::String& path, ResultCallback callback, const platform::Value& params = {},
             const platform::String& method = u"GET") override;
    void achievementPublish(const platform::String& id, const platform::String& appSecret, ResultCallback callback,
                            const platform::Value& params = {}, const platform::String& method = u"POST") override;
    bool getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true) override;
    void getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) override;
    void getAppUsersFriendsOfOther(const platform::String& appID, FriendsCallback onComplete,
                                   FailCallback onFail) override;
    void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                const UserList& users = std::nullopt) override;
    void postOnWall(const platform::String& message) override;
    void postOnPageWall(const platform::String& message, const platform::String& page) override;
    void postVideo(const platform::String& message, const platform::String& link, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    void postImage(const platform::String& message, const platform::String& imageLink, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    void fqlQuery(const platform::String& query, ResultCallback callback, const platform::Value& value = {}) override;
    void logout(LogoutCallback onComplete) override;
    void showDialogue(const platform::String& method, ResultCallback callback, const platform::Value& params = {}) override;
    void requestNewPublishPermissions(ResultCallback callback) override;

    Text userId() const override;
    platform::Value userObject() const override;
    platform::Value loginStatus() const override;
    Text firstName() const override;
    Text lastName() const override;
    Text smallImageURL() const override;
    Text largeImageURL() const override;
    Text userEmail() const override;
    Text fullName() const override;
    Text Gender() const override;
    bool isReady() const override;
    std::shared_ptr<UserDesc> userDesc() override;
    bool isLogged() const override;
    std::shared_ptr<IFacebookInstance> facebookInstance() override;
    void printoutCallback(Printout printout) override;

private:
    std::shared_ptr<Logger> m_logger;
    platform::String m_profile;
    std::shared_ptr<IFacebook> m_connection;
    std::shared_ptr<platform::HasClassInfo> m_custom;
    bool m_proxy = false;
    Callback m_onComplete;
    FailCallback m_onFail;
    mutable std::shared_ptr<UserProxy> m_proxyUser;

    UserProxy& proxyUser() const;
    void completeInit();
    void failInit(const Text& message);
    void updateAnalytics(const platform::String& label, const platform::String& a = {}, const platform::String& b = {});
    void validate() const;
    void proxyWarning(platform::StringView operation) const;
};

}  // namespace pimora
