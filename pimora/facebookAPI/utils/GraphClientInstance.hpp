#pragma once
// A library connection's client as its facebookInstance: the client's current session.
#include <memory>

#include "pimora/facebookAPI/interfaces/IFacebookInstance.hpp"
#include "platform/extensions/GraphClient.hpp"

namespace pimora {

class GraphClientInstance : public IFacebookInstance {
public:
    explicit GraphClientInstance(std::shared_ptr<platform::GraphClient> client) : m_client(std::move(client)) {}
    platform::Value getSession() override;
    const std::shared_ptr<platform::GraphClient>& client() const { return m_client; }

private:
    std::shared_ptr<platform::GraphClient> m_client;
};

}  // namespace pimora
