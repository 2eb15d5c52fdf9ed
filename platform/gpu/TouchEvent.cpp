/*
 * Searches the touches in order and returns a copy of the first match; an empty phase matches
 * every phase.
 */
#include "platform/gpu/TouchEvent.hpp"

namespace platform::gpu {

std::optional<Touch> TouchEvent::getTouch(const DisplayObject& target, StringView phase) const {
    for (const Touch& t : m_touches) {
        if ((phase.empty() || t.phase() == phase) && t.concerns(target)) return t;
    }
    return std::nullopt;
}

}  // namespace platform::gpu
