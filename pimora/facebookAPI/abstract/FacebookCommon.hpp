#pragma once
// The base of the connections over the Graph API client library (mobile, desktop, web): the
// login and user state, the user's own object, friends lists with their cache and name order,
// the completion stages of init, the debug printout and the user descriptor. The subclasses add
// the requests. Handlers take the library's answer pair (a result or undefined, a failure or
// undefined).
//
// Failure slots: m_onFail is init's failure callback (logins report there); a friends call keeps
// its own, m_onFriendsFail, so a failure reaches only the operation that waits for it. Nothing
// printed or logged carries the user's data or the token.
#include <cstdint>
#include <memory>

#include "pimora/facebookAPI/abstract/IFacebook.hpp"
#include "platform/core/HasClassInfo.hpp"

namespace platform {
class GraphClient;
class BrowserGraphClient;
}  // namespace platform

namespace pimora {

class Logger;

class FacebookCommon : public platform::HasClassInfo, public IFacebook {
public:
    PLATFORM_CLASS_INFO

    FacebookCommon();
    ~FacebookCommon() override;

    platform::Value loginStatus() const override { return m_loginStatus; }
    platform::Value userObject() const override { return m_myObject; }
    Text userId() const override { return m_userId; }
    Text firstName() const override { return m_userFirstName; }
    Text lastName() const override { return m_userLastName; }
    Text smallImageURL() const override { return m_userSmallImageURL; }
    Text largeImageURL() const override { return m_userLargeImageURL; }
    Text userEmail() const override { return m_userEmail; }
    Text fullName() const override { return m_fullName; }
    Text Gender() const override { return m_gender; }
    bool isReady() const override { return m_userInfoIsReady && m_friendsReady; }
    std::shared_ptr<UserDesc> userDesc() override;
    void printoutCallback(Printout printout) override { m_printout = std::move(printout); }

    // Always throws: the retired query language cannot be queried.
    void fqlQuery(const platform::String& query, ResultCallback callback, const platform::Value& value = {}) override;
    // The friends (invitable friends), from the held list when checkForCache allows; without a
    // login a friends login comes first. Always true. Throws without onComplete.
    bool getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true) override;
    // The friends who use this app ("/me/friends"), never from the held list.
    void getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) override;
    // The friends who use another app, through the browser client.
    void getAppUsersFriendsOfOther(const platform::String& appID, FriendsCallback onComplete,
                                   FailCallback onFail) override;
    void api(const platform::String& path, ResultCallback callback, const platform::Value& params = {},
             const platform::String& method = u"GET") override;
    // Posts give the caller no answer; a post's success completes one stage of init.
    void postOnWall(const platform::String& message) override;
    void postOnPageWall(const platform::String& message, const platform::String& page) override;
    void postVideo(const platform::String& message, const platform::String& link, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    void postImage(const platform::String& message, const platform::String& imageLink, const Text& name = std::nullopt,
                   const Text& caption = std::nullopt, const Text& description = std::nullopt) override;
    bool isLogged() const override { return m_isLogged; }
    // The connection's own client logs out with onComplete; the logged-in flag is cleared.
    void logout(LogoutCallback onComplete) override;
    // Raises the error "Not implemented yet!" (the mobile connection shows the dialog).
    void showDialogue(const platform::String& method, ResultCallback callback, const platform::Value& params = {}) override;
    // The connection's own client and its current session.
    std::shared_ptr<IFacebookInstance> facebookInstance() override;

    // The cache part of a friends request: true tells the caller to fetch, false that the held
    // list has answered. Throws without onComplete.
    bool friendsCachePart(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true);
    bool getAllFriendsOfApp(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true);

protected:
    std::shared_ptr<Logger> m_logger;
    Text m_accessToken;
    bool m_isLogged = false;
    Printout m_printout;
    platform::Value m_myObject;
    Text m_userId;
    Text m_userSmallImageURL, m_userLargeImageURL;
    Text m_fullName, m_userFirstName, m_userLastName, m_gender, m_userEmail;
    platform::Value m_userBirthday;
    Callback m_onCompleteHandler;
    FailCallback m_onFail;
    FailCallback m_onFriendsFail;
    bool m_userInfoIsReady = false;
    platform::Value m_friends;
    bool m_gotFriends = false;
    uint32_t m_numStages = 1;
    FriendsCallback m_onFriendsComplete;
    FriendsCallback m_onFriendsOtherAppComplete;
    bool m_friendsReady = false;
    FriendsCallback m_gotUsingFriends;
    bool m_reRequest = false;
    platform::Value m_loginStatus;
    platform::String APP_IDENTIFIER;
    std::shared_ptr<platform::BrowserGraphClient> m_browser;

    void getMeHandler(const platform::Value& result, const platform::Value& fail, const Callback& callbackFunction = {});
    void getMeHandlerFriends(const platform::Value& result, const platform::Value& fail);
    void getFriendsHandler(const platform::Value& result, const platform::Value& fail);
    void getFriendsOfOtherAppHandler(const platform::Value& result, const platform::Value& fail);
    void getStatusHandler(const platform::Value& result, const platform::Value& fail);
    void stageCompleted();
    void filterFriendsByUsers(const platform::Value& friends);
    void onInternalLogout(const platform::Value& answer = {});
    void printoutInfo(platform::StringView text);
    void printoutFail(const platform::Value& fail);
    static int sortByAB(const platform::Value& a, const platform::Value& b);
    // The failure's text for a log line: its `message`, or its text form.
    static platform::String failureText(const platform::Value& fail);
    void callFail(const FailCallback& slot, const Text& text = std::nullopt) const;
    // The part of `init` every library connection shares: the log line, the app id, the two
    // answer slots, the re-request flag and the clients' time-out.
    void takeInitArguments(platform::StringView logLine, const Text& appID, Callback onComplete,
                           FailCallback onFail, bool reRequest);
    // The initialisation's answer of the desktop and web connections: a failure is printed and
    // reported to init's failure slot, a success logs in on the connection's own client.
    void initAnswer(const platform::Value& success, const platform::Value& fail);

    // --- shared by the library connections
    enum class Pending { Friends, AppUsers, OtherApp };
    using Handler = std::function<void(const platform::Value& success, const platform::Value& fail)>;

    // The connection's own client, and the browser client of the other-app requests (the web
    // connection's own client too).
    virtual platform::GraphClient& graphClient() = 0;
    platform::BrowserGraphClient& browserClient() { return *m_browser; }
    // A client's initialisation (for a friends login) and its login, each client with its own
    // arguments: the browser client's here (options with `status` false and no token; reRequest
    // after the permissions), the connection's own client's in ownClientInit and ownClientLogin.
    void clientInit(platform::GraphClient& client, Handler handler);
    void clientLogin(platform::GraphClient& client, Handler handler);
    // Where the own client is another than the browser client.
    virtual void ownClientInit(Handler handler);
    virtual void ownClientLogin(Handler handler);
    // Before a friends login (the mobile connection opens its web view).
    virtual void beforeFriendsLogin() {}
    // The user's own object ("/me", the mobile connection with its fields).
    virtual platform::String mePath() const { return u"/me"; }
    virtual platform::String otherAppPath(const platform::String& appID) const = 0;
    // The mobile connection prints more, and desktop and web log "initiated" first.
    virtual bool mobilePrintouts() const { return false; }
    virtual bool keepsLoginStatus() const { return true; }

    // "?fields=" + the fields, URL-encoded.
    static platform::String fieldsQuery(platform::StringView fields);
    void loginAnswer(const platform::Value& success, const platform::Value& fail);
    void friendsLogin(Pending pending, const platform::String& otherAppID = {});
    void post(const platform::String& path, const platform::Value& params, platform::StringView printout);
    void postLink(const platform::String& message, platform::StringView key, const platform::String& link,
                  const Text& name, const Text& caption, const Text& description);
    void picturesFor(const platform::Value& uid);

private:
    void storeUser(const platform::Value& result);
    void takeFriends(const platform::Value& result, const platform::Value& fail, const FriendsCallback& complete);
    bool cachePart(FriendsCallback onComplete, FailCallback onFail, bool checkForCache, FriendsCallback& slot);
};

}  // namespace pimora
