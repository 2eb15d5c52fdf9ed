#pragma once
// Raised by the screen manager when a screen became current; listeners register with the
// literal "ScreenEvent.SCREEN_CHANGE".
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class ScreenEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr const char16_t* SCREEN_CHANGE = u"ScreenEvent.SCREEN_CHANGE";

    ScreenEvent(platform::String type, std::optional<platform::String> screenID, bool bubbles = false,
                bool cancelable = false);

    // The ID of the screen that became current; none when the manager has no current screen.
    std::optional<platform::String> ScreenID;

    platform::EventPtr clone() const override;
    platform::String toString() const override;
};

}  // namespace pimora
