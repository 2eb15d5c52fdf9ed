#pragma once
// The user id of every analytics record: an explicit id when one was set, else the id
// provider's, else the hardware id (which then becomes the explicit id).
#include <memory>

#include "pimora/utils/UUID/IIDGen.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class UserIDGenerator {
public:
    static const platform::ClassInfo& staticClassInfo();
    static UserIDGenerator& instance();
    // Tests: the next instance is made afresh, as in a new run.
    static void resetForTests();

    platform::String getUserID();
    void userID(platform::String id) { m_userID = std::move(id); }
    void useridProvider(std::shared_ptr<IIDGen> provider) { m_provider = std::move(provider); }

private:
    UserIDGenerator() = default;
    platform::String m_userID;  // empty: none set
    std::shared_ptr<IIDGen> m_provider;
};

}  // namespace pimora
