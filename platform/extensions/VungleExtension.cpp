/*
 * Wraps one extension context: methods forward to it by function name, and its status events
 * return either as lines for the logger or as events dispatched from this object. Objects should
 * come from create, which checks the context before the methods use it without a test. Destruction
 * disposes the context.
 */
#include "platform/extensions/VungleExtension.hpp"

#include "platform/events/StatusEvent.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"

namespace platform {

VungleExtension::VungleExtension(std::shared_ptr<ExtensionContext> context, Logger logger)
    : m_context(std::move(context)), m_logger(std::move(logger)) {}

VungleExtension::~VungleExtension() {
    if (m_context) m_context->dispose();
}

bool VungleExtension::isSupported() { return ExtensionRegistry::isRegistered(EXTENSION_ID); }

std::shared_ptr<VungleExtension> VungleExtension::create(const std::vector<String>& adUnitIDs, Logger logger) {
    auto context = ExtensionContext::createExtensionContext(EXTENSION_ID, u"");
    if (!context) return nullptr;
    auto vungle = std::make_shared<VungleExtension>(context, std::move(logger));
    // Listening starts before init is called, so that status raised in response to init finds its
    // listener.
    context->addEventListener(StatusEvent::STATUS, bind(vungle.get(), &VungleExtension::onStatus));
    // The ids travel as one string: "a" and "b" become "a,b".
    context->call(u"init", join(adUnitIDs, u","));
    return vungle;
}

bool VungleExtension::isAdAvailable() { return m_context->call(u"isAdAvailable").toBoolean(); }

void VungleExtension::displayAd(bool showClose, const String& orientation) {
    m_context->call(u"displayAd", showClose, orientation);
}

void VungleExtension::displayIncentivizedAd(const String& name, bool showClose, const String& orientation) {
    m_context->call(u"displayIncentivizedAd", name, showClose, orientation);
}

void VungleExtension::onStatus(Event& e) {
    auto* status = dynamic_cast<StatusEvent*>(&e);
    if (!status) return;
    // Log lines stop here even without a logger, so they do not reach event listeners.
    if (status->level == u"log") {
        if (m_logger) m_logger(status->code);
        return;
    }
    // The status code itself becomes the event type, so AD_STARTED and the others need no table,
    // and unlisted codes are dispatched too.
    dispatchEvent(std::make_shared<Event>(status->code));
}

}  // namespace platform
