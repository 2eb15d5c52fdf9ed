/*
 * Gathers ad ids during Init and creates the Vungle extension with them at the first interstitial
 * or incentivised request. Init should therefore have run for all entries before that request, as
 * the id list is passed just once, at creation. Each such request then either starts an available
 * ad or fails at once, which lets the waterfall move on. Start and view events return through
 * onVungleEvent and act on the current request.
 */
#include "pimora/monetizationSolutions/adsWaterfall/providers/VungleAdsProvider.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>

#include "pimora/monetizationSolutions/adsWaterfall/AdTypeEnum.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

using platform::String;
using platform::VungleExtension;

namespace {
struct InstanceSlot {
    std::shared_ptr<VungleAdsProvider> ptr;
};
std::shared_ptr<VungleAdsProvider>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }
}  // namespace

VungleAdsProvider& VungleAdsProvider::Instance() {
    if (!slot()) slot().reset(new VungleAdsProvider());
    return *slot();
}

void VungleAdsProvider::resetForTests() { platform::ProcessState::drop<InstanceSlot>(); }

std::shared_ptr<platform::EventDispatcher> VungleAdsProvider::GetMainObject() {
    if (!m_created) throw platform::Error(NOT_INITIALIZED);
    log(u"Vungle: use the extension's interface (platform::VungleExtension)");
    return nullptr;
}

void VungleAdsProvider::Init(const adsWaterfall::AdData& entry) {
    const String id = entry.AdID.value_or(u"");
    // Entries may share an id; each is kept once in order of first sight, so "a", "b", "a" gives
    // "a", "b".
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) m_ids.push_back(id);
}

void VungleAdsProvider::ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete, const platform::Value&) {
    takeRequest(entry, std::move(onFail), std::move(onComplete));
    const String type = entry.Type.value_or(u"");
    // Vungle has no other kind of ad: the request ends here, without any callback, whatever
    // the network would have said.
    if (type != AdTypeEnum::INTERSTITIAL && type != AdTypeEnum::INCENTIVISEDVIDEO) return;
    // m_created becomes true only after a successful creation, so an unsupported device repeats
    // the check and fails again on each request. Listeners are added in the same block, once per
    // extension, since a second set could double the reports and callbacks.
    if (!m_created) {
        std::weak_ptr<BaseAdsProvider> weak = weak_from_this();
        m_vungle = VungleExtension::isSupported() ? VungleExtension::create(m_ids,
                                                                            [weak](const String& line) {
                                                                                if (auto self = weak.lock())
                                                                                    self->log(line);
                                                                            })
                                                  : nullptr;
        if (!m_vungle) {
            log(u"Vungle is not supported on this platform (not android or ios!)");
            onAdFailed();
            return;
        }
        for (const char16_t* type : {VungleExtension::AD_FINISHED, VungleExtension::AD_STARTED, VungleExtension::AD_VIEWED})
            m_vungle->addEventListener(type, platform::bind(this, &VungleAdsProvider::onVungleEvent));
        m_created = true;
    }
    if (!m_vungle->isAdAvailable()) {
        // Nothing may follow this but the return: onFail can already have started another request,
        // which would have replaced the stored entry and callbacks.
        onAdFailed();
        return;
    }
    // The type check above leaves two kinds, so the else branch is the incentivised video.
    if (type == AdTypeEnum::INTERSTITIAL)
        m_vungle->displayAd(true, VungleExtension::ORIENTATION_AUTO_ROTATE);
    else
        m_vungle->displayIncentivizedAd(INCENTIVISED_NAME, true, VungleExtension::ORIENTATION_MATCH_VIDEO);
}

// AD_VIEWED is what runs onComplete, for interstitials and incentivised videos alike; AD_STARTED
// sends the shown report.
void VungleAdsProvider::onVungleEvent(platform::Event& e) {
    if (e.type() == VungleExtension::AD_STARTED) {
        onAdShown();
    } else if (e.type() == VungleExtension::AD_VIEWED) {
        onAdDismiss();
    }
    // AD_FINISHED: nothing.
}

}  // namespace pimora
