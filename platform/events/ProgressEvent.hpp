#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// Progress of a load; bytesTotal is 0 while the size is unknown.
class ProgressEvent : public Event {
public:
    static constexpr char16_t PROGRESS[] = u"progress";
    static constexpr char16_t SOCKET_DATA[] = u"socketData";

    explicit ProgressEvent(String type, bool bubbles = false, bool cancelable = false, double bytesLoaded = 0,
                           double bytesTotal = 0)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    double bytesLoaded = 0;
    double bytesTotal = 0;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform
