#pragma once
// Raised on the option group when an option is tapped: `id` is the tapped option's element id.
#include "platform/events/Event.hpp"

namespace lexiquill {

class MenuOptionEvent : public platform::Event {
public:
    static constexpr const char16_t* MENU_OPTION_CLICK = u"MENU_OPTION_CLICK";

    MenuOptionEvent(platform::String id, platform::String type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), id(std::move(id)) {}

    platform::String id;

    platform::EventPtr clone() const override { return std::make_shared<MenuOptionEvent>(id, type(), bubbles(), cancelable()); }
};

}  // namespace lexiquill
