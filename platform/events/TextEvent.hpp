#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// Text typed into a field ("textInput") or the target of an "event:" link ("link": the text
// after "event:").
class TextEvent : public Event {
public:
    static constexpr char16_t LINK[] = u"link";
    static constexpr char16_t TEXT_INPUT[] = u"textInput";

    explicit TextEvent(String type, bool bubbles = false, bool cancelable = false, String text = {})
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    String text;

    EventPtr clone() const override;
    String toString() const override;
};

}  // namespace platform
