/*
 * Connects script code to one native extension. The registry supplies the native side, the context
 * forwards calls to it, and its status events come back through a timer on the runtime's loop.
 * m_extension doubles as the state flag: once it is null the context is disposed for good.
 */
#include "platform/extensions/ExtensionContext.hpp"

#include "platform/core/Error.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/NativeExtension.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

ExtensionContext::ExtensionContext(String id, String type, std::shared_ptr<NativeExtension> extension)
    : m_id(std::move(id)), m_type(std::move(type)), m_extension(std::move(extension)) {}

ExtensionContext::~ExtensionContext() = default;

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(StringView extensionID,
                                                                           StringView contextType) {
    std::shared_ptr<NativeExtension> extension = ExtensionRegistry::make(extensionID, contextType);
    if (!extension) return nullptr;
    auto context = std::make_shared<ExtensionContext>(String(extensionID), String(contextType), extension);
    // Done after construction because the extension is handed the shared pointer, which does not
    // exist while the constructor runs.
    extension->attach(context);
    return context;
}

ExtensionValue ExtensionContext::callWith(StringView functionName, std::vector<ExtensionValue> args) {
    if (!m_extension) throw IllegalOperationError(u"The extension context of " + m_id + u" has been disposed.");
    // Held for the call: the extension may dispose this context from inside it.
    std::shared_ptr<NativeExtension> extension = m_extension;
    return extension->call(String(functionName), args);
}

void ExtensionContext::dispose() {
    if (!m_extension) return;
    // The member is emptied before the extension is told, so that inside contextDisposed() the
    // context already counts as disposed and a nested dispose() returns at once. The local pointer
    // keeps the extension alive through that call.
    std::shared_ptr<NativeExtension> extension = std::move(m_extension);
    m_extension.reset();
    extension->contextDisposed();
}

void ExtensionContext::dispatchStatusLater(String code, String level, double delayMs) {
    if (!m_extension) return;
    // A waiting timer must not keep the context alive, so it holds only a weak reference.
    std::weak_ptr<ExtensionContext> weak = std::static_pointer_cast<ExtensionContext>(shared_from_this());
    Runtime::instance().setTimeout(delayMs, [weak, code = std::move(code), level = std::move(level)] {
        auto self = weak.lock();
        // Checked again on delivery, since the context may have been destroyed or disposed during
        // the delay.
        if (!self || self->disposed()) return;
        self->dispatchEvent(std::make_shared<StatusEvent>(StatusEvent::STATUS, false, false, code, level));
    });
}

}  // namespace platform
