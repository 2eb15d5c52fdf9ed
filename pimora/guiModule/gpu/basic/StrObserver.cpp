#include "pimora/guiModule/gpu/basic/StrObserver.hpp"

#include <algorithm>

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrObserver, u"guiModule.gpu.basic::StrObserver", nullptr)

void StrObserver::notify(const platform::String& eventID, const platform::Value& params) {
    if (!m_observers) return;
    const std::vector<std::shared_ptr<IObserver>> snapshot = *m_observers;
    for (const auto& observer : snapshot) observer->onNotify(eventID, params);
}

void StrObserver::registerObserver(const std::shared_ptr<IObserver>& observer) {
    if (!observer) return;
    if (!m_observers) m_observers.emplace();
    if (std::find(m_observers->begin(), m_observers->end(), observer) == m_observers->end())
        m_observers->push_back(observer);
}

void StrObserver::unregisterObserver(const std::shared_ptr<IObserver>& observer) {
    if (m_observers) std::erase(*m_observers, observer);
}

void StrObserver::onNotify(const platform::String&, const platform::Value&) {}

void StrObserver::destroy() { m_observers.reset(); }

}  // namespace pimora
