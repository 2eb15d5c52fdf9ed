/*
 * Passes script calls on to the ad extension's native side and turns its status events into plain
 * events. getInstance() makes the context and the instance together and keeps the instance in a
 * process-wide slot. Calls go through invoke(), answers come back through onStatus(), and
 * dispose() undoes the set-up and empties the slot.
 */
#include "platform/extensions/AdMobExtension.hpp"
#include "platform/core/ProcessState.hpp"

#include "platform/events/StatusEvent.hpp"

namespace platform {

namespace {
struct InstanceSlot {
    std::shared_ptr<AdMobExtension> ptr;
};
std::shared_ptr<AdMobExtension>& instanceSlot() { return ProcessState::get<InstanceSlot>().ptr; }
}  // namespace

AdMobExtension::AdMobExtension(std::shared_ptr<ExtensionContext> context) : m_context(std::move(context)) {}

std::shared_ptr<AdMobExtension> AdMobExtension::getInstance() {
    auto& slot = instanceSlot();
    if (slot) return slot;
    auto context = ExtensionContext::createExtensionContext(EXTENSION_ID, u"");
    // Nothing is stored when there is no context, so the next call tries again.
    if (!context) return nullptr;
    slot = std::make_shared<AdMobExtension>(context);
    context->addEventListener(StatusEvent::STATUS, bind(slot.get(), &AdMobExtension::onStatus));
    return slot;
}

template <class... A>
ExtensionValue AdMobExtension::invoke(StringView name, A&&... args) {
    // The context throws once disposed; this check makes late calls do nothing and return an empty
    // value instead.
    if (!m_context || m_context->disposed()) return {};
    return m_context->call(name, std::forward<A>(args)...);
}

void AdMobExtension::setKeys(const String& adUnitID) { invoke(u"setKeys", adUnitID); }

void AdMobExtension::showBanner(const String& size, int32_t position) { invoke(u"showBanner", size, position); }

void AdMobExtension::hideBanner() { invoke(u"hideBanner"); }

bool AdMobExtension::isInterstitialReady() { return invoke(u"isInterstitialReady").toBoolean(); }

void AdMobExtension::showInterstitial() { invoke(u"showInterstitial"); }

void AdMobExtension::cacheInterstitial() { invoke(u"cacheInterstitial"); }

void AdMobExtension::dispose() {
    if (m_context) {
        // The native side has to be told first, since the context takes no calls after its own
        // dispose().
        invoke(u"dispose");
        m_context->removeEventListener(StatusEvent::STATUS, bind(this, &AdMobExtension::onStatus));
        m_context->dispose();
        m_context.reset();
    }
    auto& slot = instanceSlot();
    // A newer instance may be in the slot by now, and then it stays there.
    if (slot.get() == this) {
        // The slot may hold the last reference: let it go when this call is done with us.
        std::shared_ptr<AdMobExtension> last = std::move(slot);
        slot.reset();
    }
}

void AdMobExtension::onStatus(Event& e) {
    auto* status = dynamic_cast<StatusEvent*>(&e);
    if (!status || !m_context) return;
    // The status code becomes the event type: code "onBannerReceive" reaches the listeners of
    // BANNER_RECEIVE. The level is dropped.
    dispatchEvent(std::make_shared<Event>(status->code));
}

void AdMobExtension::resetForTests() { ProcessState::drop<InstanceSlot>(); }

}  // namespace platform
