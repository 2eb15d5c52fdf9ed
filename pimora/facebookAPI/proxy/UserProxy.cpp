/*
 * Fills a user descriptor with fixed test values in its constructor, so that code reading a user
 * works without a real account.
 */
#include "pimora/facebookAPI/proxy/UserProxy.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(UserProxy, u"facebookAPI.proxy::UserProxy", &UserDesc::staticClassInfo())

UserProxy::UserProxy() {
    Birthday = u"4/17/1990";
    Coins = 25;
    Email = u"test_user@tfbnw.net";
    FirstName = u"Test";
    Gender = u"female";
    LastName = u"User";
    Link = u"";
    Locale = u"en_US";
    MiddleName = u"";
    SocialID = u"100000000000001";
    UserID = u"100000000000001";
    UserName = u"Test User";
    Website = u"";
    PhotoURL(PHOTO_URL);
    // Reads Locale back, so it must follow that assignment.
    userObject = platform::Value::object({{u"locale", *Locale}});
}

}  // namespace pimora
