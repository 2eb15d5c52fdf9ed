#pragma once
// The Facebook connection over the phone's Facebook native extension (platform::FacebookExtension):
// Facebook's own login, game-request and share dialogs, friends, app events and the access token.
// It is the one Facebook class the app itself makes. Construction touches nothing; init runs only
// when the extension's support test passes and then answers at once, with exactly one of its
// callbacks. Its lines go to the logger of FacebookConnection and never carry the user's data or
// the token.
//
// Each operation listens for its own answer events from its request until its answer, and keeps
// its own failure callback, so an answer reaches only the operation waiting for it. logout drops
// the token and everything held of the user; a token past its expiry is read again.
#include <memory>
#include <optional>

#include "pimora/facebookAPI/abstract/IFacebook.hpp"
#include "pimora/facebookAPI/interfaces/IFacebookInstance.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace platform {
class Event;
class FacebookExtension;
}  // namespace platform

namespace pimora {

class Logger;

// The initial values of FacebookConnectionNative's process-wide fields.
struct FacebookConnectionNativeFields {
    bool REPORT_EVENTS_TO_FB = true;
};

class FacebookConnectionNative : public platform::HasClassInfo, public IFacebook, public IFacebookInstance {
public:
    PLATFORM_CLASS_INFO

    static inline platform::ProcessFields<FacebookConnectionNativeFields> s_statics;
    // Whether app events are sent to Facebook.
    static inline bool& REPORT_EVENTS_TO_FB = s_statics->REPORT_EVENTS_TO_FB;

    FacebookConnectionNative();
    ~FacebookConnectionNative() override;

    // The extension's own support test: false when no Facebook extension is present.
    static bool isSupported();

    // Starts the connection with the application id: onComplete() when Facebook is available on
    // the device, otherwise onFail("Facebook not supported on this device"); neither when the
    // extension is not supported. stage, reRequest and accessToken are not used.
    void init(const Text& appID, Callback onComplete, FailCallback onFail,
              std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
              const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") override;

    void login(Callback onComplete, FailCallback onFail);
    bool getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true) override;
    void getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) override;
    // A game request to `to` (or to friends who do not use the app). A cancelled one completes.
    void inviteUsersToApp(const platform::String& message, const Text& title = std::nullopt,
                          const platform::Value& data = {}, const platform::Value& to = {},
                          const platform::Value& excludeIds = {}, bool frictionless = false, Callback onComplete = {},
                          FailCallback onFail = {});
    void inviteNonUsers(const platform::String& message, const platform::String& title, Callback onComplete = {});
    // The share dialog; the message is not handed to it. A cancelled share calls nothing.
    void postOnFBWall(const Text& name, const Text& caption, const platform::String& message, const Text& description,
                      const Text& linkUrl = std::nullopt, const Text& imageUrl = std::nullopt,
                      const platform::Value& extraParams = {}, Callback onComplete = {}, FailCallback onFail = {});
    void activatedApp();
    void requestFacebookMobileAdID();
    platform::String getFacebookToken();
    void postGraphFacebook(const platform::String& graphPath, const platform::Value& params,
                           const platform::String& httpMethod = u"GET", const platform::Value& publishPermissions = {});
    // The profile step: asks for the user's own record with USER_FIELDS; a login held when login()
    // is called is answered from it.
    void getMeFacebook();
    bool IsLogged() const { return m_isLogged; }

    // IFacebook
    void api(const platform::String&, ResultCallback, const platform::Value& = {}, const platform::String& = u"GET") override {}
    void achievementPublish(const platform::String&, const platform::String&, ResultCallback,
                            const platform::Value& = {}, const platform::String& = u"POST") override {}
    void getAppUsersFriendsOfOther(const platform::String&, FriendsCallback, FailCallback) override {}
    void invite(const platform::String&, const platform::String&, ResultCallback = {},
                const UserList& = std::nullopt) override {}
    void postOnWall(const platform::String& message) override;
    void postOnPageWall(const platform::String& message, const platform::String& page) override;
    void postVideo(const platform::String& message, const platform::String& link, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    void postImage(const platform::String& message, const platform::String& imageLink, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    void fqlQuery(const platform::String&, ResultCallback, const platform::Value& = {}) override {}
    void logout(LogoutCallback onComplete) override;
    void showDialogue(const platform::String&, ResultCallback, const platform::Value& = {}) override {}
    // A refusal calls the same callback as a grant, with the failure's message as its failure.
    void requestNewPublishPermissions(ResultCallback callback) override;

    Text userId() const override { return m_userId; }
    platform::Value userObject() const override { return {}; }
    platform::Value loginStatus() const override { return {}; }
    Text firstName() const override { return m_firstName; }
    Text lastName() const override { return m_lastName; }
    Text smallImageURL() const override { return std::nullopt; }
    Text largeImageURL() const override { return std::nullopt; }
    Text userEmail() const override { return m_email; }
    Text fullName() const override { return m_fullName; }
    Text Gender() const override { return m_gender; }
    bool isReady() const override;
    std::shared_ptr<UserDesc> userDesc() override;
    bool isLogged() const override;
    std::shared_ptr<IFacebookInstance> facebookInstance() override;
    void printoutCallback(Printout) override {}

    // IFacebookInstance: {accessToken}.
    platform::Value getSession() override;

private:
    enum class Dialog { None, Invite, Share };

    std::shared_ptr<Logger> m_logger;
    std::shared_ptr<platform::FacebookExtension> m_extension;
    bool m_extensionCreated = false;
    platform::String m_appID;

    Callback m_loginComplete;
    FailCallback m_loginFail;
    bool m_askedToLogin = false;
    bool m_isLogged = false;
    bool m_userInfoReady = false;
    bool m_friendsReady = false;
    mutable bool m_allReady = false;

    platform::Value m_profile;
    Text m_userId, m_firstName, m_lastName, m_fullName, m_gender, m_email;

    platform::Value m_friends;
    bool m_gotFriends = false;
    FriendsCallback m_friendsComplete;
    FailCallback m_friendsFail;
    platform::Value m_appUsers;
    FriendsCallback m_appUsersComplete;

    Dialog m_dialog = Dialog::None;
    Callback m_inviteComplete;
    FailCallback m_inviteFail;
    Callback m_shareComplete;
    FailCallback m_shareFail;

    ResultCallback m_publishCallback;
    bool m_adIdListening = false;
    std::optional<platform::String> m_token;
    double m_tokenExpiry = 0;

    bool loginHeld() const;
    void listen(std::initializer_list<const char16_t*> types, void (FacebookConnectionNative::*handler)(platform::Event&),
                bool on);
    void onLoginAnswer(platform::Event& e);
    void onPublishAnswer(platform::Event& e);
    void onFriendsAnswer(platform::Event& e);
    void onProfileAnswer(platform::Event& e);
    void onDialogAnswer(platform::Event& e);
    void onAdId(platform::Event& e);
    void filterAppUsers(const platform::Value& friends);
    void openDialog(Dialog dialog);
};

}  // namespace pimora
