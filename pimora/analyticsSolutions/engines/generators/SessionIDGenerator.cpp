#include "pimora/analyticsSolutions/engines/generators/SessionIDGenerator.hpp"

#include <memory>

#include "pimora/utils/UUID/GUID.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(SessionIDGenerator, u"analyticsSolutions.engines.generators::SessionIDGenerator", nullptr)

namespace {
std::unique_ptr<SessionIDGenerator>& slot() {
    static std::unique_ptr<SessionIDGenerator> instance;
    return instance;
}
}  // namespace

SessionIDGenerator& SessionIDGenerator::instance() {
    if (!slot()) slot().reset(new SessionIDGenerator());
    return *slot();
}

platform::String SessionIDGenerator::getSessionID() {
    if (m_sessionID.empty()) m_sessionID = GUID::create();
    return m_sessionID;
}

void SessionIDGenerator::resetForTests() { slot().reset(); }

}  // namespace pimora
