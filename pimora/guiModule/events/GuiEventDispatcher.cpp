/*
 * Keeps a private record beside the platform's listener table, filled on each add and replayed as
 * removals on destroy.
 */
#include "pimora/guiModule/events/GuiEventDispatcher.hpp"

namespace pimora {

const platform::ClassInfo& GuiEventDispatcher::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.events::GuiEventDispatcher");
    return info;
}

GuiEventDispatcher::GuiEventDispatcher(platform::EventDispatcher* target)
    : platform::EventDispatcher(target) {}

void GuiEventDispatcher::addEventListener(platform::StringView type, platform::Listener listener, bool useCapture,
                                          int priority, bool useWeakReference) {
    // The base gets a copy first, because the record below takes the original by move.
    platform::EventDispatcher::addEventListener(type, listener, useCapture, priority, useWeakReference);
    m_listeners.push_back({platform::String(type), std::move(listener), useCapture});
}

void GuiEventDispatcher::destroy() {
    std::vector<Recorded> recorded;
    recorded.swap(m_listeners);
    // A type may have lost its listeners since they were recorded, so each is checked first.
    for (const auto& r : recorded)
        if (hasEventListener(r.type)) removeEventListener(r.type, r.listener, r.useCapture);
}

}  // namespace pimora
