#pragma once
#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

// Dispatched by an element with side drag enabled when a release ends a horizontal swipe.
class SideDragEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t SIDE_DRAG[] = u"SideDragEvent.SIDE_DRAG";

    explicit SideDragEvent(platform::String type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}

    platform::EventPtr clone() const override;
};

}  // namespace pimora
