/*
 * Carries a screen ID through the platform's event dispatch: clone() rebuilds the event from its
 * type, ID and both flags, so the copy keeps everything the constructor took, and toString()
 * prints "null" when there is no ID.
 */
#include "pimora/guiModule/screens/ScreenEvent.hpp"

namespace pimora {

const platform::ClassInfo& ScreenEvent::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens::ScreenEvent");
    return info;
}

ScreenEvent::ScreenEvent(platform::String type, std::optional<platform::String> screenID, bool bubbles,
                         bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable), ScreenID(std::move(screenID)) {}

platform::EventPtr ScreenEvent::clone() const {
    return std::make_shared<ScreenEvent>(type(), ScreenID, bubbles(), cancelable());
}

platform::String ScreenEvent::toString() const {
    return describe(u"ScreenEvent", textField(u"ScreenID", ScreenID ? *ScreenID : platform::String(u"null")));
}

}  // namespace pimora
