#pragma once
// Raised by an animation sheet when it shows a labelled frame; carries the label.
#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class FrameEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr char16_t FRAME_PLAYED[] = u"FrameEvent.FRAME_PLAYED";

    FrameEvent(platform::String type, platform::String frameName)
        : platform::Event(std::move(type)), m_frameName(std::move(frameName)) {}

    const platform::String& frameName() const { return m_frameName; }
    platform::EventPtr clone() const override { return std::make_shared<FrameEvent>(type(), m_frameName); }

private:
    platform::String m_frameName;
};

}  // namespace pimora
