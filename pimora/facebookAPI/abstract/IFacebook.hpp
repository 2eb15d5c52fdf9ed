#pragma once
// The contract of every Facebook connection. Texts that may be absent are optional ("none");
// dynamic results (Graph objects, failure objects, dialog variables) are platform::Value, with
// undefined standing for none. Every callback may be empty, and an empty one is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class UserDesc;
class IFacebookInstance;

class IFacebook {
public:
    using Text = std::optional<platform::String>;
    using Callback = std::function<void()>;
    // Failure callbacks take an optional text.
    using FailCallback = std::function<void(const Text&)>;
    // A list of friend objects (each with at least `name`); undefined when there is no list.
    using FriendsCallback = std::function<void(const platform::Value& friends)>;
    // An answer pair: a result or undefined, and a failure object (or reason) or undefined.
    using ResultCallback = std::function<void(const platform::Value& result, const platform::Value& fail)>;
    // The logout completion: the library's own answer, or undefined.
    using LogoutCallback = std::function<void(const platform::Value& answer)>;
    using Printout = std::function<void(const platform::String&)>;
    using UserList = std::optional<std::vector<platform::String>>;

    virtual ~IFacebook() = default;

    virtual void api(const platform::String& path, ResultCallback callback, const platform::Value& params = {},
                     const platform::String& method = u"GET") = 0;
    virtual void achievementPublish(const platform::String& id, const platform::String& appSecret,
                                    ResultCallback callback, const platform::Value& params = {},
                                    const platform::String& method = u"POST") = 0;
    virtual void init(const Text& appID, Callback onComplete, FailCallback onFail,
                      std::shared_ptr<platform::Stage> stage = nullptr, bool reRequest = false,
                      const Text& accessToken = std::nullopt, const platform::String& urlSchemeSuffix = u"") = 0;
    virtual bool getAllFriends(FriendsCallback onComplete, FailCallback onFail, bool checkForCache = true) = 0;
    virtual void getAppUsersFriends(FriendsCallback onComplete, FailCallback onFail) = 0;
    virtual void getAppUsersFriendsOfOther(const platform::String& appID, FriendsCallback onComplete,
                                           FailCallback onFail) = 0;
    virtual void invite(const platform::String& message, const platform::String& title, ResultCallback onComplete = {},
                        const UserList& users = std::nullopt) = 0;
    virtual void postOnWall(const platform::String& message) = 0;
    virtual void postOnPageWall(const platform::String& message, const platform::String& page) = 0;
    virtual void postVideo(const platform::String& message, const platform::String& link, const Text& name = std::nullopt,
                           const Text& caption = std::nullopt, const Text& description = std::nullopt) = 0;
    virtual void postImage(const platform::String& message, const platform::String& imageLink,
                           const Text& name = std::nullopt, const Text& caption = std::nullopt,
                           const Text& description = std::nullopt) = 0;
    virtual void fqlQuery(const platform::String& query, ResultCallback callback, const platform::Value& value = {}) = 0;
    virtual void logout(LogoutCallback onComplete) = 0;
    virtual void showDialogue(const platform::String& method, ResultCallback callback,
                              const platform::Value& params = {}) = 0;
    virtual void requestNewPublishPermissions(ResultCallback callback) = 0;

    virtual Text userId() const = 0;
    virtual platform::Value userObject() const = 0;
    virtual platform::Value loginStatus() const = 0;
    virtual Text firstName() const = 0;
    virtual Text lastName() const = 0;
    virtual Text smallImageURL() const = 0;
    virtual Text largeImageURL() const = 0;
    virtual Text userEmail() const = 0;
    virtual Text fullName() const = 0;
    virtual Text Gender() const = 0;
    // The user's information and the friends list have both arrived.
    virtual bool isReady() const = 0;
    // A new descriptor of the user; null while the user's data is not held.
    virtual std::shared_ptr<UserDesc> userDesc() = 0;
    virtual bool isLogged() const = 0;
    virtual std::shared_ptr<IFacebookInstance> facebookInstance() = 0;
    virtual void printoutCallback(Printout printout) = 0;
};

}  // namespace pimora
