/*
 * Hands out the client's current session, or an empty object when there is none.
 */
#include "pimora/facebookAPI/utils/GraphClientInstance.hpp"

namespace pimora {

platform::Value GraphClientInstance::getSession() {
    platform::Value session = m_client->getSession();
    return session.isObject() ? session : platform::Value::object();
}

}  // namespace pimora
