#pragma once
// The front of the Facebook connection: an instantiable class that picks its variant by the
// profile given to its constructor. The SDK initiator recognises it in its module list by its
// class (or an instance of it) and counts it as a started module; nothing of it is called.
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class FacebookConnection : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    explicit FacebookConnection(platform::String profile = {}) : m_profile(std::move(profile)) {}

    const platform::String& profile() const { return m_profile; }

private:
    platform::String m_profile;
};

}  // namespace pimora
