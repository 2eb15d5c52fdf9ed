/*
 * Keeps weak references to the contexts attached to an extension and posts status events to those
 * still alive, so the extension does not prolong their lives. Attaching and emitting both drop
 * expired entries, while counting only passes over them.
 */
#include "platform/extensions/NativeExtension.hpp"

#include <algorithm>

#include "platform/extensions/ExtensionContext.hpp"

namespace platform {

void NativeExtension::attach(const std::shared_ptr<ExtensionContext>& context) {
    std::erase_if(m_contexts, [](const std::weak_ptr<ExtensionContext>& w) { return w.expired(); });
    m_contexts.push_back(context);
}

void NativeExtension::emitStatus(const String& code, const String& level, double delayMs) {
    std::erase_if(m_contexts, [](const std::weak_ptr<ExtensionContext>& w) { return w.expired(); });
    // A copy: a context may be made or let go while the events are posted.
    auto contexts = m_contexts;
    for (const auto& weak : contexts)
        if (auto context = weak.lock()) context->dispatchStatusLater(code, level, delayMs);
}

size_t NativeExtension::contextCount() const {
    size_t n = 0;
    for (const auto& weak : m_contexts) {
        auto context = weak.lock();
        // A disposed context may still be held by an owner, so it must be tested as well; the
        // condition adds 0 or 1.
        n += context && !context->disposed();
    }
    return n;
}

}  // namespace platform
