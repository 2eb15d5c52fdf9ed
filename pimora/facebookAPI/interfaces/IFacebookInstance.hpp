#pragma once
// The object that carries out a connection's requests, as far as callers read it: its current
// session, an object whose `accessToken` holds the login's token (undefined without a login).
#include "platform/core/Value.hpp"

namespace pimora {

class IFacebookInstance {
public:
    virtual ~IFacebookInstance() = default;
    virtual platform::Value getSession() = 0;
};

}  // namespace pimora
