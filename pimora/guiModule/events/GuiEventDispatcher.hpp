#pragma once
// An event dispatcher that remembers every listener added through it, so that destroy can
// remove them all. Usable again after destroy.
#include <vector>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class GuiEventDispatcher : public platform::EventDispatcher, public IDestroyable {
public:
    static const platform::ClassInfo& staticClassInfo();

    // A dispatcher for the given target (events then carry it as their target), or for itself.
    explicit GuiEventDispatcher(platform::EventDispatcher* target = nullptr);

    // Registers the listener unchanged and records it. Hides the base's operation, so that
    // listeners added through this class are always recorded.
    void addEventListener(platform::StringView type, platform::Listener listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);

    // Removes every recorded listener (in the order recorded) and empties the record.
    void destroy() override;

    size_t recordedListeners() const { return m_listeners.size(); }

private:
    struct Recorded {
        platform::String type;
        platform::Listener listener;
        bool useCapture;
    };
    std::vector<Recorded> m_listeners;
};

}  // namespace pimora
