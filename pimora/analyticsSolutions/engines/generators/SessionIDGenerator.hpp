#pragma once
// One new GUID per run, never stored.
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class SessionIDGenerator {
public:
    static const platform::ClassInfo& staticClassInfo();
    static SessionIDGenerator& instance();
    // Tests: the next instance is made afresh, as in a new run.
    static void resetForTests();

    platform::String getSessionID();

private:
    SessionIDGenerator() = default;
    platform::String m_sessionID;
};

}  // namespace pimora
