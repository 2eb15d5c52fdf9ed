#pragma once
// The GPU screen manager's screen change. Its type text is the display-list event's, so one
// literal serves a listener of either layer.
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora::gpu {

class ScreenEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t SCREEN_CHANGE[] = u"ScreenEvent.SCREEN_CHANGE";

    ScreenEvent(platform::String type, std::optional<platform::String> screenID, bool bubbles = false,
                bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), ScreenID(std::move(screenID)) {}

    // The new current screen's ID; none when there is none.
    std::optional<platform::String> ScreenID;

    platform::EventPtr clone() const override {
        return std::make_shared<ScreenEvent>(type(), ScreenID, bubbles(), cancelable());
    }
};

}  // namespace pimora::gpu
