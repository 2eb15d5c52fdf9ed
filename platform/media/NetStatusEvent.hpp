#pragma once
// A status report of a connection or a stream: info is an object with at least "code" (for
// example "NetStream.Play.Start") and "level" ("status" or "error"), sometimes "details".
#include "platform/core/Value.hpp"
#include "platform/events/Event.hpp"

namespace platform {

class NetStatusEvent : public Event {
public:
    static constexpr char16_t NET_STATUS[] = u"netStatus";

    explicit NetStatusEvent(String type = NET_STATUS, bool bubbles = false, bool cancelable = false, Value info = Value())
        : Event(std::move(type), bubbles, cancelable), info(std::move(info)) {}

    Value info;

    // info.code and info.level as texts ("" when absent).
    String code() const;
    String level() const;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform
