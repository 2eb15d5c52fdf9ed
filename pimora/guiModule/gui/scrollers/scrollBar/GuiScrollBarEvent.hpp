/*
 * Carries a scroll bar's position to its listeners; GuiScrollBarLogic sends it when the position
 * changes.
 */
#pragma once
// A scroll bar's new position (0..100).
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class GuiScrollBarEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t SCROLL_POSITION_CHANGE[] = u"GuiScrollBar.SCROLL_POSITION_CHANGE";

    // The position is stored unchecked; GuiScrollBarLogic limits it to 100 before sending.
    explicit GuiScrollBarEvent(platform::String type, uint32_t position = 0, bool bubbles = false,
                               bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), m_position(position) {}

    uint32_t RelativePosition() const { return m_position; }

    // Rebuilt from the current fields, so a copy keeps this class and the position.
    platform::EventPtr clone() const override {
        return std::make_shared<GuiScrollBarEvent>(type(), m_position, bubbles(), cancelable());
    }

private:
    uint32_t m_position;
};

}  // namespace pimora
