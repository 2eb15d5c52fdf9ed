/*
 * Makes the run's session identifier on the first request and answers later ones from memory. The
 * single instance lives in the process state, so dropping it there drops its identifier too.
 */
#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"
#include "platform/core/ProcessState.hpp"

#include <memory>

#include "pimora/utils/UUID/GUID.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SessionIDGenerator, u"analyticsSolutions.engines.generators::SessionIDGenerator", nullptr)

namespace {
struct InstanceSlot {
    std::unique_ptr<SessionIDGenerator> ptr;
};
std::unique_ptr<SessionIDGenerator>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }
}  // namespace

SessionIDGenerator& SessionIDGenerator::instance() {
    if (!slot()) slot().reset(new SessionIDGenerator());
    return *slot();
}

void SessionIDGenerator::resetForTests() { platform::ProcessState::drop<InstanceSlot>(); }

platform::String SessionIDGenerator::getSessionID() {
    // An empty text means that no identifier has been made yet.
    if (m_sessionID.empty()) m_sessionID = GUID::create();
    return m_sessionID;
}

}  // namespace pimora
