#include "pimora/analyticsSolutions/engines/generators/UserIDGenerator.hpp"

#include "pimora/analyticsSolutions/engines/generators/HardwareIDGenerator.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(UserIDGenerator, u"analyticsSolutions.engines.generators::UserIDGenerator", nullptr)

namespace {
std::unique_ptr<UserIDGenerator>& slot() {
    static std::unique_ptr<UserIDGenerator> instance;
    return instance;
}
}  // namespace

UserIDGenerator& UserIDGenerator::instance() {
    if (!slot()) slot().reset(new UserIDGenerator());
    return *slot();
}

platform::String UserIDGenerator::getUserID() {
    if (!m_userID.empty()) return m_userID;
    if (m_provider) {
        m_userID = m_provider->create();
        if (!m_userID.empty()) return m_userID;
    }
    m_userID = HardwareIDGenerator::instance().getHardwareID();
    return m_userID;
}

void UserIDGenerator::resetForTests() { slot().reset(); }

}  // namespace pimora
