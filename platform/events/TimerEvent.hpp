#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// A Timer's tick ("timer") and its end after the last tick ("timerComplete").
class TimerEvent : public Event {
public:
    static constexpr char16_t TIMER[] = u"timer";
    static constexpr char16_t TIMER_COMPLETE[] = u"timerComplete";

    explicit TimerEvent(String type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform
