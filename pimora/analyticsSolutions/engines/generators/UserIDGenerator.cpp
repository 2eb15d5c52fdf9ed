/*
 * Settles the user id on the first request and keeps it in m_userID, which is tested first, so a
 * provider set after that has no effect while the kept id is not empty.
 */
#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(UserIDGenerator, u"analyticsSolutions.engines.generators::UserIDGenerator", nullptr)

namespace {
struct InstanceSlot {
    std::unique_ptr<UserIDGenerator> ptr;
};
std::unique_ptr<UserIDGenerator>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }
}  // namespace

UserIDGenerator& UserIDGenerator::instance() {
    if (!slot()) slot().reset(new UserIDGenerator());
    return *slot();
}

void UserIDGenerator::resetForTests() { platform::ProcessState::drop<InstanceSlot>(); }

platform::String UserIDGenerator::getUserID() {
    if (!m_userID.empty()) return m_userID;
    if (m_provider) {
        m_userID = m_provider->create();
        // An empty answer from the provider does not count; the hardware id is taken instead.
        if (!m_userID.empty()) return m_userID;
    }
    m_userID = HardwareIDGenerator::instance().getHardwareID();
    return m_userID;
}

}  // namespace pimora
