#pragma once
// The connection streams play over. This platform has no media server: connect with no
// command (local mode) connects at once, and streams on it play files and URLs through the
// platform's transports; a server address fails. Status reports arrive as "netStatus" events
// after the call: "NetConnection.Connect.Success", "NetConnection.Connect.Failed" (error),
// "NetConnection.Connect.Closed". Closing the connection closes its streams.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace platform {

class NetStream;

class NetConnection : public EventDispatcher {
public:
    NetConnection() = default;
    ~NetConnection() override;
    static std::shared_ptr<NetConnection> create() { return std::make_shared<NetConnection>(); }

    // No command: local mode. A connection that is open is closed first.
    void connect(const std::optional<String>& command = std::nullopt);
    void close();
    bool connected() const { return m_connected; }
    // "null" in local mode, the address asked otherwise, "" before any connect.
    const String& uri() const { return m_uri; }

private:
    friend class NetStream;
    void attach(NetStream* stream);
    void detach(NetStream* stream);
    void postStatus(StringView code, StringView level);

    std::vector<NetStream*> m_streams;
    String m_uri;
    bool m_connected = false;
};

using NetConnectionPtr = std::shared_ptr<NetConnection>;

}  // namespace platform
