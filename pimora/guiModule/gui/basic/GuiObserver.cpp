/*
 * Passes registration and notification straight to m_observers, which deals with null and
 * duplicate observers and with changes during a walk. destroy drops only the observers here and
 * leaves the display tree as it is.
 */
#include "pimora/guiModule/gui/basic/GuiObserver.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiObserver, u"guiModule.gui.basic::GuiObserver", nullptr)

void GuiObserver::notify(const platform::String& eventID, const platform::Value& params) {
    m_observers.notify(eventID, params);
}

void GuiObserver::registerObserver(const std::shared_ptr<IObserver>& observer) { m_observers.add(observer); }

void GuiObserver::unregisterObserver(const std::shared_ptr<IObserver>& observer) { m_observers.remove(observer); }

void GuiObserver::onNotify(const platform::String&, const platform::Value&) {}

void GuiObserver::destroy() { m_observers.clear(); }

}  // namespace pimora
