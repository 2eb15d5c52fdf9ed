#include "pimora/guiModule/gui/basic/GuiObserver.hpp"

#include <algorithm>

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiObserver, u"guiModule.gui.basic::GuiObserver", nullptr)

void GuiObserver::notify(const platform::String& eventID, const platform::Value& params) {
    if (!m_observers) return;
    const std::vector<std::shared_ptr<IObserver>> snapshot = *m_observers;
    for (const auto& observer : snapshot) observer->onNotify(eventID, params);
}

void GuiObserver::registerObserver(const std::shared_ptr<IObserver>& observer) {
    if (!observer) return;
    if (!m_observers) m_observers.emplace();
    if (std::find(m_observers->begin(), m_observers->end(), observer) == m_observers->end())
        m_observers->push_back(observer);
}

void GuiObserver::unregisterObserver(const std::shared_ptr<IObserver>& observer) {
    if (!m_observers) return;
    std::erase(*m_observers, observer);
}

void GuiObserver::onNotify(const platform::String&, const platform::Value&) {}

void GuiObserver::destroy() { m_observers.reset(); }

}  // namespace pimora
