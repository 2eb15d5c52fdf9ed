#pragma once
// What every Facebook connection asks for, read when it builds each request, so a change applies
// to every later request: the user's fields, the friends' fields and the extended permissions.
// EXTENDED_PERMISSIONS is a shared list: a permission configuration can hand over its own list,
// and later edits to it change later logins. Beside them the outside addresses the connections
// reach (each a setting, so a deployment or a test can point them elsewhere) and the time-out of
// their transfers.
#include <memory>
#include <vector>

#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace pimora {

// The initial values of FacebookSettings's process-wide fields.
struct FacebookSettingsFields {
    platform::String USER_FIELDS = u"gender,email,first_name,last_name,name,birthday,id";
    platform::String FRIENDS_FIELDS = u"installed,name,picture";
    std::shared_ptr<std::vector<platform::String>> EXTENDED_PERMISSIONS = std::make_shared<std::vector<platform::String>>(std::vector<platform::String>{
        u"publish_stream", u"user_photos", u"user_website", u"user_status", u"user_about_me", u"email",
        u"user_birthday", u"friends_relationships", u"user_relationships"});
    // The Graph API's base (pictures of users are read there too).
    platform::String GRAPH_URL = u"https://graph.facebook.com";
    // The mobile site's root, without a trailing slash (its logout page).
    platform::String MOBILE_SITE_URL = u"https://m.facebook.com";
    // Whole-transfer time-out of the connections' own transfers and page loads.
    double TIMEOUT_MS = 30000;
};

class FacebookSettings {
public:
    FacebookSettings() = delete;

    using PermissionList = std::shared_ptr<std::vector<platform::String>>;


    static inline platform::ProcessFields<FacebookSettingsFields> s_fields;
    static inline platform::String& USER_FIELDS = s_fields->USER_FIELDS;
    static inline platform::String& FRIENDS_FIELDS = s_fields->FRIENDS_FIELDS;
    static inline PermissionList& EXTENDED_PERMISSIONS = s_fields->EXTENDED_PERMISSIONS;
    static inline platform::String& GRAPH_URL = s_fields->GRAPH_URL;
    static inline platform::String& MOBILE_SITE_URL = s_fields->MOBILE_SITE_URL;
    static inline double& TIMEOUT_MS = s_fields->TIMEOUT_MS;
};

}  // namespace pimora
