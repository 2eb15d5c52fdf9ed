/*
 * Copies the overrides that are present into the process-wide FacebookSettings.
 */
#include "pimora/facebookAPI/settings/FacebookPermissionsConf.hpp"

namespace pimora {

void FacebookPermissionsConf::applyTo() const {
    if (Permissions) FacebookSettings::EXTENDED_PERMISSIONS = Permissions;
    if (RequestedUserFields && !RequestedUserFields->empty()) FacebookSettings::USER_FIELDS = *RequestedUserFields;
    // An empty list still counts here and leaves FRIENDS_FIELDS an empty text.
    if (RequestedFriendsFields) FacebookSettings::FRIENDS_FIELDS = platform::join(*RequestedFriendsFields, u",");
}

}  // namespace pimora
