#pragma once
// The canned user of proxy mode: a UserDesc filled with fixed test data. Its picture address is
// the setting PHOTO_URL, so its download starts when it is made.
#include "pimora/facebookAPI/descriptors/UserDesc.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

// The initial values of UserProxy's process-wide fields.
struct UserProxyFields {
    platform::String PHOTO_URL = u"https://images.example.com/test-user.png";
};

class UserProxy : public UserDesc {
public:
    PLATFORM_CLASS_INFO

    static inline platform::ProcessFields<UserProxyFields> s_fields;
    static inline platform::String& PHOTO_URL = s_fields->PHOTO_URL;

    UserProxy();
};

}  // namespace pimora
