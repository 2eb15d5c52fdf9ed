/*
 * Keeps a process-wide map from extension id to the factory that makes its native side. The public
 * functions reach the map through ready(), which installs the defaults once before the first
 * lookup or change. Registering an id again replaces its factory, and contexts that already exist
 * keep the native side they have.
 */
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/core/ProcessState.hpp"

#include <cstdlib>
#include <map>

#include "platform/extensions/NativeExtension.hpp"
#include "platform/extensions/ScriptedAdNetwork.hpp"
#include "platform/extensions/VexloDesktopExtension.hpp"

namespace platform {

namespace {

struct Registry {
    // std::less<> lets find() take a StringView without building a String for the lookup.
    std::map<String, ExtensionRegistry::Factory, std::less<>> factories;
    bool defaultsInstalled = false;
};

Registry& registry() {
    return ProcessState::get<Registry>();
}

// The defaults go in at the first use, so a test's reset or its own registrations made
// before any use are not overwritten by them later.
Registry& ready() {
    Registry& r = registry();
    if (!r.defaultsInstalled) {
        // Set before the defaults are installed, so that a registration made during the
        // installation finds the flag set and does not start it again.
        r.defaultsInstalled = true;
        r.factories[VexloDesktopExtension::EXTENSION_ID] = [](StringView) {
            return std::make_shared<VexloDesktopExtension>();
        };
        if (const char* list = std::getenv("LEXIQUILL_SCRIPTED_ADS")) ScriptedAdNetwork::installFromList(list);
    }
    return r;
}

}  // namespace

void ExtensionRegistry::registerExtension(StringView extensionID, Factory factory) {
    ready().factories[String(extensionID)] = std::move(factory);
}

void ExtensionRegistry::registerExtension(StringView extensionID, std::shared_ptr<NativeExtension> instance) {
    // The lambda shares ownership, so the instance lives at least as long as its registration. The
    // context type is ignored.
    registerExtension(extensionID, [instance](StringView) { return instance; });
}

void ExtensionRegistry::unregisterExtension(StringView extensionID) {
    Registry& r = ready();
    // Looked up first so that an unknown id is simply ignored.
    auto it = r.factories.find(extensionID);
    if (it != r.factories.end()) r.factories.erase(it);
}

bool ExtensionRegistry::isRegistered(StringView extensionID) {
    Registry& r = ready();
    return r.factories.find(extensionID) != r.factories.end();
}

std::shared_ptr<NativeExtension> ExtensionRegistry::make(StringView extensionID, StringView contextType) {
    Registry& r = ready();
    auto it = r.factories.find(extensionID);
    // An empty factory is treated like a missing one, because calling an empty std::function
    // throws.
    if (it == r.factories.end() || !it->second) return nullptr;
    Factory factory = it->second;  // the factory may register or unregister meanwhile
    return factory(contextType);
}

}  // namespace platform
