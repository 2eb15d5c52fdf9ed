/*
 * Keeps the connected flag and the list of streams on the connection, and reports each change
 * through an event posted to the runtime, not dispatched during the call. Streams add themselves
 * as raw pointers when constructed and leave when destroyed, while each holds a shared pointer to
 * the connection.
 */
#include "platform/media/NetConnection.hpp"

#include <algorithm>

#include "platform/core/Value.hpp"
#include "platform/media/NetStatusEvent.hpp"
#include "platform/media/NetStream.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

// Streams hold their connection, so none is left here.
NetConnection::~NetConnection() = default;

void NetConnection::connect(const std::optional<String>& command) {
    // Closing first posts Closed ahead of the new result and leaves m_connected false should the
    // address then fail.
    if (m_connected) close();
    if (!command || *command == u"null") {
        m_uri = u"null";
        m_connected = true;
        postStatus(u"NetConnection.Connect.Success", u"status");
        return;
    }
    m_uri = *command;
    postStatus(u"NetConnection.Connect.Failed", u"error");
}

void NetConnection::close() {
    if (!m_connected) return;
    m_connected = false;
    // Loops over a copy but checks the live list, so a stream destroyed while an earlier one
    // closes is skipped.
    const auto streams = m_streams;
    for (NetStream* s : streams)
        if (std::find(m_streams.begin(), m_streams.end(), s) != m_streams.end()) s->close();
    postStatus(u"NetConnection.Connect.Closed", u"status");
}

void NetConnection::attach(NetStream* stream) { m_streams.push_back(stream); }

void NetConnection::detach(NetStream* stream) { std::erase(m_streams, stream); }

void NetConnection::postStatus(StringView code, StringView level) {
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    Value info = Value::object({{u"code", Value(String(code))}, {u"level", Value(String(level))}});
    Runtime::instance().post([weak, info] {
        if (auto self = weak.lock())
            self->dispatchEvent(std::make_shared<NetStatusEvent>(String(NetStatusEvent::NET_STATUS), false, false, info));
    });
}

}  // namespace platform
