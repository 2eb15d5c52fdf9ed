#pragma once
// The GPU layer's side-drag event. Its type differs from the display tree's, so a listener of
// one layer never hears the other.
#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class SideDragEventGpu : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t SIDE_DRAG[] = u"SideDragEventGpu.SIDE_DRAG";

    explicit SideDragEventGpu(platform::String type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}

    platform::EventPtr clone() const override {
        return std::make_shared<SideDragEventGpu>(type(), bubbles(), cancelable());
    }
};

}  // namespace pimora
