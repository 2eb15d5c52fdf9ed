/*
 * Keeps a list of observers that exists only from the first add until clear; without it notify and
 * remove do nothing.
 */
#include "pimora/guiModule/gui/basic/ObserverSet.hpp"

#include <algorithm>

namespace pimora {

void ObserverSet::notify(const platform::String& eventID, const platform::Value& params) const {
    if (!m_observers) return;
    // The copied shared pointers also keep an observer alive if its own onNotify, or an earlier
    // one's, removes it.
    const std::vector<std::shared_ptr<IObserver>> snapshot = *m_observers;
    for (const auto& observer : snapshot) observer->onNotify(eventID, params);
}

void ObserverSet::add(const std::shared_ptr<IObserver>& observer) {
    if (!observer) return;
    if (!m_observers) m_observers.emplace();
    if (std::find(m_observers->begin(), m_observers->end(), observer) == m_observers->end())
        m_observers->push_back(observer);
}

void ObserverSet::remove(const std::shared_ptr<IObserver>& observer) {
    if (m_observers) std::erase(*m_observers, observer);
}

}  // namespace pimora
