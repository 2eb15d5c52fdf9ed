#pragma once
// Raised by an animation sheet for each step that shows a labelled frame. It does not bubble
// and cannot be cancelled.
#include "platform/core/ClassInfo.hpp"
#include "platform/events/Event.hpp"

namespace pimora {

class GuiFrameEvent : public platform::Event {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr const char16_t* FRAME_PLAYED = u"frame_played";

    GuiFrameEvent(platform::String type, platform::String frameName);

    // The label of the frame just shown.
    const platform::String& frameName() const { return m_frameName; }

    platform::EventPtr clone() const override;
    platform::String toString() const override;

private:
    platform::String m_frameName;
};

}  // namespace pimora
