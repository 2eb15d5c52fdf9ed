#pragma once
// The observers of an element (GuiObserver on the display tree, StrObserver in the GPU layer):
// made on the first registration and dropped by clear (a later registration makes a new one),
// each observer held strongly and at most once.
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/interfaces/IObserver.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class ObserverSet {
public:
    // Calls onNotify on every observer; one added or removed meanwhile is not (or is still)
    // told this time, since the walk is over the set as it was.
    void notify(const platform::String& eventID, const platform::Value& params) const;
    void add(const std::shared_ptr<IObserver>& observer);
    void remove(const std::shared_ptr<IObserver>& observer);
    void clear() { m_observers.reset(); }
    bool made() const { return m_observers.has_value(); }

private:
    std::optional<std::vector<std::shared_ptr<IObserver>>> m_observers;
};

}  // namespace pimora
