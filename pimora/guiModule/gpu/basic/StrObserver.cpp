/*
 * Passes notifications, registration and clearing on to a single ObserverSet, while the sprite's
 * own onNotify does nothing, so a subclass that wants to react to what it observes has to override
 * it.
 */
#include "pimora/guiModule/gpu/basic/StrObserver.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrObserver, u"guiModule.gpu.basic::StrObserver", nullptr)

void StrObserver::notify(const platform::String& eventID, const platform::Value& params) {
    m_observers.notify(eventID, params);
}

void StrObserver::registerObserver(const std::shared_ptr<IObserver>& observer) { m_observers.add(observer); }

void StrObserver::unregisterObserver(const std::shared_ptr<IObserver>& observer) { m_observers.remove(observer); }

void StrObserver::onNotify(const platform::String&, const platform::Value&) {}

void StrObserver::destroy() { m_observers.clear(); }

}  // namespace pimora
