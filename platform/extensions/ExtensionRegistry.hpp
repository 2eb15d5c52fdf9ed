#pragma once
// The native extensions present on this device, by extension id. On this desktop the phone's
// extensions are absent unless a stand-in is registered: by default only the device-data
// stand-in of "com.pimora.vexlo" (VexloDesktopExtension), plus the scripted ad networks that
// the environment variable LEXIQUILL_SCRIPTED_ADS names (ScriptedAdNetwork::installFromList);
// tests register their own fakes.
#include <functional>
#include <memory>

#include "platform/core/String.hpp"

namespace platform {

class NativeExtension;

class ExtensionRegistry {
public:
    ExtensionRegistry() = delete;

    // Makes the native side of one context, given the context type.
    using Factory = std::function<std::shared_ptr<NativeExtension>(StringView contextType)>;

    // Replaces what was registered under the id.
    static void registerExtension(StringView extensionID, Factory factory);
    // Every context of the id goes to this one instance (a test keeps it to script and inspect).
    static void registerExtension(StringView extensionID, std::shared_ptr<NativeExtension> instance);
    static void unregisterExtension(StringView extensionID);
    static bool isRegistered(StringView extensionID);
    // The native side for a new context, or null when the id is not registered.
    static std::shared_ptr<NativeExtension> make(StringView extensionID, StringView contextType);

};

}  // namespace platform
