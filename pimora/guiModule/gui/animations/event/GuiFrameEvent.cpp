/*
 * Carries the label of a played frame as an event. The label survives clone, which builds a new
 * GuiFrameEvent from the type and the name, and is printed by toString.
 */
#include "pimora/guiModule/gui/animations/event/GuiFrameEvent.hpp"

namespace pimora {

const platform::ClassInfo& GuiFrameEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.animations.event::GuiFrameEvent");
    return info;
}

GuiFrameEvent::GuiFrameEvent(platform::String type, platform::String frameName)
    : platform::Event(std::move(type), false, false), m_frameName(std::move(frameName)) {}

platform::EventPtr GuiFrameEvent::clone() const { return std::make_shared<GuiFrameEvent>(type(), m_frameName); }

platform::String GuiFrameEvent::toString() const {
    return describe(u"GuiFrameEvent", textField(u"frameName", m_frameName));
}

}  // namespace pimora
