#pragma once
#include <memory>

#include "pimora/interfaces/IAdvanceable.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

// Tells an animation that it joined or left the Animator. Does not bubble, not cancelable.
class AnimatorEvent : public platform::Event {
public:
    static constexpr const char16_t* ADDED_TO_ANIMATOR = u"AnimatorEvent.ADDED_TO_ANIMATOR";
    static constexpr const char16_t* REMOVED_FROM_ANIMATOR = u"AnimatorEvent.REMOVED_FROM_ANIMATOR";

    AnimatorEvent(platform::String type, std::shared_ptr<IAdvanceable> animation)
        : platform::Event(std::move(type)), animation(std::move(animation)) {}

    std::shared_ptr<IAdvanceable> animation;

    platform::EventPtr clone() const override { return std::make_shared<AnimatorEvent>(type(), animation); }
    platform::String toString() const override { return describe(u"AnimatorEvent"); }
};

}  // namespace pimora
