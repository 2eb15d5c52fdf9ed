#pragma once
// The facebookInstance of the facade in proxy mode: its session holds a dummy access token.
#include "pimora/facebookAPI/interfaces/IFacebookInstance.hpp"

namespace pimora {

class FacebookInstanceProxy : public IFacebookInstance {
public:
    static constexpr char16_t DUMMY_TOKEN[] = u"12345678";
    platform::Value getSession() override { return platform::Value::object({{u"accessToken", DUMMY_TOKEN}}); }
};

}  // namespace pimora
