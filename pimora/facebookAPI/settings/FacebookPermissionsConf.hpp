#pragma once
// An override of FacebookSettings, applied by the facade before it makes its connection. A
// property that is none leaves its setting alone; an empty list counts as a list.
#include <optional>
#include <vector>

#include "pimora/facebookAPI/settings/FacebookSettings.hpp"

namespace pimora {

class FacebookPermissionsConf {
public:
    explicit FacebookPermissionsConf(FacebookSettings::PermissionList permissions = nullptr,
                                     std::optional<std::vector<platform::String>> requestedFriendsFields = std::nullopt,
                                     std::optional<platform::String> requestedUserFields = std::nullopt)
        : Permissions(std::move(permissions)),
          RequestedFriendsFields(std::move(requestedFriendsFields)),
          RequestedUserFields(std::move(requestedUserFields)) {}

    // Becomes EXTENDED_PERMISSIONS itself (shared, not copied).
    FacebookSettings::PermissionList Permissions;
    // Replaces FRIENDS_FIELDS, joined with ",".
    std::optional<std::vector<platform::String>> RequestedFriendsFields;
    // Replaces USER_FIELDS unless it is empty.
    std::optional<platform::String> RequestedUserFields;

    void applyTo() const;
};

}  // namespace pimora
