#pragma once
// One user of a social network: names, ids, e-mail, birthday and age, locale, links, coins and
// the network's raw user object, with the user's avatar. The avatar is downloaded from PhotoURL
// and offered as a rounded rectangle and a circle at any height; the placeholder addFriend stands
// in until it has arrived, or when there is no picture. Only the download of the current address
// is applied: a picture that arrives for an address since replaced is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/facebookAPI/interfaces/IImageDownloader.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace platform {
class HttpFetch;
class Loader;
class Event;
}  // namespace platform

namespace pimora {

class UserDesc : public platform::HasClassInfo, public IImageDownloader {
public:
    PLATFORM_CLASS_INFO
    using Text = std::optional<platform::String>;

    UserDesc();
    ~UserDesc() override;

    static std::shared_ptr<UserDesc> createUser(const Text& userName, const Text& firstName, const Text& lastName,
                                                const Text& userID, const Text& photoURL, uint32_t coins);

    Text UserName, UserID, SocialID, FirstName, LastName, MiddleName, Email;
    uint32_t Coins = 0;
    bool RecievesEmails = false;
    Text Gender;
    Text Birthday;  // m/d/yyyy
    Text Website, Link, Locale;
    platform::Value userObject;
    Text third_party_id;

    const Text& PhotoURL() const { return m_photoURL; }
    // None, "", "null" and the current address are ignored; anything else (also "0") becomes the
    // address and, when it is a valid one, starts its download.
    void PhotoURL(const Text& url);
    // The current year minus the birthday's year (month and day do not count); 0 without a year.
    uint32_t Age();

    platform::String getMostSutableUserName() const;
    platform::String getMostSutableUserNameMinimal() const;
    void destroy();

    void submitUpdateFunction(std::function<void()> callback) override;
    platform::BitmapPtr getFilletedImage(double height) override;
    platform::BitmapPtr getRoundedImage(double height) override;
    bool hasPhoto() const override { return m_hasPhoto; }

private:
    Text m_photoURL;
    platform::BitmapPtr m_filleted;
    platform::BitmapPtr m_rounded;
    bool m_hasPhoto = false;
    uint32_t m_age = 0;
    std::optional<std::vector<std::function<void()>>> m_updates = std::vector<std::function<void()>>{};
    std::shared_ptr<platform::Loader> m_loader;
    std::shared_ptr<platform::HttpFetch> m_fetch;

    void pictureStep();
    void stopDownload();
    void onLoaded(const platform::String& url);
    platform::BitmapPtr scaled(const platform::BitmapPtr& image, double height) const;
};

}  // namespace pimora
