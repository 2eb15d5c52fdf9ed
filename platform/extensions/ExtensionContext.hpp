#pragma once
// The script side's handle on a native extension, made by extension id and context type.
// When no extension of that id is present on this device there is no context (null), as on
// a phone without the extension installed. Calls are synchronous; the extension's status
// events ("status", a StatusEvent with code and level) arrive later, on the loop.
#include <memory>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/extensions/ExtensionValue.hpp"

namespace platform {

class NativeExtension;

class ExtensionContext : public EventDispatcher {
public:
    // Null when nothing is registered under the id (ExtensionRegistry). An error raised while
    // the extension is made reaches the caller.
    static std::shared_ptr<ExtensionContext> createExtensionContext(StringView extensionID, StringView contextType);

    ~ExtensionContext() override;

    const String& extensionID() const { return m_id; }
    const String& contextType() const { return m_type; }

    // Calls the extension's function with the arguments in order. IllegalOperationError once
    // the context is disposed; errors of the extension reach the caller.
    template <class... A>
    ExtensionValue call(StringView functionName, A&&... args) {
        return callWith(functionName, std::vector<ExtensionValue>{ExtensionValue(std::forward<A>(args))...});
    }
    ExtensionValue callWith(StringView functionName, std::vector<ExtensionValue> args);

    // Lets the extension go: no call and no status event after this.
    void dispose();
    bool disposed() const { return !m_extension; }

    // Delivers a status event on a later turn of the loop (the extension's channel).
    void dispatchStatusLater(String code, String level, double delayMs);

    // Contexts are shared-owned (their status events hold them weakly): make them through
    // createExtensionContext.
    ExtensionContext(String id, String type, std::shared_ptr<NativeExtension> extension);

private:
    String m_id;
    String m_type;
    std::shared_ptr<NativeExtension> m_extension;
};

}  // namespace platform
