#pragma once
// The GPU layer's "touch" event: raised on the touched object and bubbling to its ancestors. An
// object that a hover has left gets one such event whose touch no longer concerns it.
#include <optional>
#include <vector>

#include "platform/events/Event.hpp"
#include "platform/gpu/Touch.hpp"

namespace platform::gpu {

class TouchEvent : public Event {
public:
    static constexpr char16_t TOUCH[] = u"touch";

    explicit TouchEvent(std::vector<Touch> touches, bool bubbles = true)
        : Event(TOUCH, bubbles), m_touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return m_touches; }
    // The first touch that concerns `target` (the object or a descendant), in the phase when one
    // is given; none otherwise.
    std::optional<Touch> getTouch(const DisplayObject& target, StringView phase = {}) const;

    EventPtr clone() const override { return std::make_shared<TouchEvent>(m_touches, bubbles()); }

private:
    std::vector<Touch> m_touches;
};

}  // namespace platform::gpu
