#pragma once
// The base container of every element: a sprite that holds a set of observers and notifies
// them. The set is made on the first registerObserver and dropped by destroy (a later
// registerObserver makes a new one). Observers are held strongly, each at most once.
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/basic/ObserverSet.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/gui/interfaces/IObserver.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class GuiObserver : public platform::Sprite, public platform::HasClassInfo, public IDestroyable, public IObserver {
public:
    using platform::Sprite::Sprite;
    PLATFORM_CLASS_INFO

    // Calls onNotify on every observer; an observer added or removed meanwhile is not (or is
    // still) told this time, since the walk is over the set as it was.
    void notify(const platform::String& eventID, const platform::Value& params = platform::Value(nullptr));
    void registerObserver(const std::shared_ptr<IObserver>& observer);
    void unregisterObserver(const std::shared_ptr<IObserver>& observer);
    // Ignores notifications; derived classes override it.
    void onNotify(const platform::String& eventID, const platform::Value& params) override;
    // Forgets every observer.
    void destroy() override;

    bool hasObserverSet() const { return m_observers.made(); }

private:
    ObserverSet m_observers;
};

}  // namespace pimora
