#pragma once
// One new GUID per run, never stored.
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class SessionIDGenerator {
public:
    static const platform::ClassInfo& staticClassInfo();
    static SessionIDGenerator& instance();

    platform::String getSessionID();

    // Tests only: forget the instance (the next run's id follows).
    static void resetForTests();

private:
    SessionIDGenerator() = default;
    platform::String m_sessionID;
};

}  // namespace pimora
