#pragma once
// The native side of an extension: what a context forwards its calls to. On the phone this is
// the extension's own code; here it is a stand-in or a test's scripted fake. It raises status
// events on the contexts made over it; they reach the script side later, on the loop.
#include <memory>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/extensions/ExtensionValue.hpp"

namespace platform {

class ExtensionContext;

class NativeExtension {
public:
    virtual ~NativeExtension() = default;

    // A function of the extension by name. What an extension does with a name it does not
    // have is its own affair (the stand-ins answer none).
    virtual ExtensionValue call(const String& functionName, const std::vector<ExtensionValue>& args) = 0;
    // The context over this extension was disposed.
    virtual void contextDisposed() {}

protected:
    // Raises a "status" event with this code and level on every live context over this
    // extension, delayMs of the runtime's time from now (never inside this call).
    void emitStatus(const String& code, const String& level = u"status", double delayMs = 0);
    // Live contexts over this extension.
    size_t contextCount() const;

private:
    friend class ExtensionContext;
    std::vector<std::weak_ptr<ExtensionContext>> m_contexts;
    void attach(const std::shared_ptr<ExtensionContext>& context);
};

}  // namespace platform
