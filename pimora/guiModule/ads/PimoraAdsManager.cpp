/*
 * Looks managers up by ID and forwards calls to them, and keeps account of two kinds of waiting:
 * interstitials not yet initialised and managers not yet cleared. submitInterstitial fills the
 * first list and initItemComplete empties it, while each clearAllAds call makes a list of its own.
 * A manager has to be submitted before a call can name it.
 */
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"

#include <algorithm>

#include "pimora/guiModule/ads/InterstitialEvent.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

const platform::ClassInfo& PimoraAdsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.ads::PimoraAdsManager");
    return info;
}

const IMonetizationPtr& PimoraAdsManager::managerOrThrow(const platform::String& managerID) {
    auto it = statics().s_managers.find(managerID);
    if (it == statics().s_managers.end() || !it->second)
        throw platform::Error(u"The Ad manager " + managerID + u" not found, you need to submit it first");
    return it->second;
}

void PimoraAdsManager::submitManager(const IMonetizationPtr& manager) {
    if (!manager) throw platform::TypeError(u"An ads manager must be given");
    // Stored before init runs, so the manager can already be found by its ID from within its own
    // init.
    statics().s_managers[manager->monetizationID()] = manager;
    manager->init();
}

// An unknown ID gives null here, where the forwarding calls throw.
IMonetizationPtr PimoraAdsManager::getManager(const platform::String& monetizationID) {
    auto it = statics().s_managers.find(monetizationID);
    return it == statics().s_managers.end() ? nullptr : it->second;
}

void PimoraAdsManager::submitBanner(const platform::String& managerID, const AdData& data) {
    managerOrThrow(managerID)->initBanner(data);
}

void PimoraAdsManager::showBanner(const platform::String& managerID, const platform::String& bannerID) {
    managerOrThrow(managerID)->showBanner(bannerID);
}

void PimoraAdsManager::hideBanner(const platform::String& managerID, const platform::String& bannerID) {
    managerOrThrow(managerID)->hideBanner(bannerID);
}

void PimoraAdsManager::submitInterstitial(const platform::String& managerID, const AdData& data) {
    // Looked up first, so an unknown ID throws before anything is noted as waiting. The pointer is
    // copied to keep hold of this manager even if its entry is replaced meanwhile.
    const IMonetizationPtr manager = managerOrThrow(managerID);
    // Noted before the manager is asked, because it may report from within initInterstitial; noted
    // afterwards, that report would find nothing and the ID would go on waiting.
    statics().s_waitingInterstitials.push_back(data.adID);
    manager->initInterstitial(data);
}

bool PimoraAdsManager::showInterstitial(const platform::String& managerID, const platform::String& interstitialID,
                                        const platform::Listener& onInterstitialEventClose) {
    const IMonetizationPtr manager = managerOrThrow(managerID);
    // Added before the show, so that a close raised during that call is heard too.
    manager->addEventListener(InterstitialEvent::INTERSTITIAL_EVENT_CLOSE, onInterstitialEventClose);
    return manager->showInterstitial(interstitialID);
}

void PimoraAdsManager::hideInterstitial(const platform::String& managerID, const platform::String& interstitialID) {
    managerOrThrow(managerID)->hideInterstitial(interstitialID);
}

void PimoraAdsManager::initItemsComplete(std::function<void()> onComplete) { statics().s_itemsComplete = std::move(onComplete); }

void PimoraAdsManager::initItemComplete(const platform::String& dataID) {
    // Each report strikes out one entry, so an ID submitted twice needs two reports. A report for
    // an ID that is not waiting ends here without the callback.
    auto it = std::find(statics().s_waitingInterstitials.begin(), statics().s_waitingInterstitials.end(), dataID);
    if (it == statics().s_waitingInterstitials.end()) return;
    statics().s_waitingInterstitials.erase(it);
    if (statics().s_waitingInterstitials.empty() && statics().s_itemsComplete) {
        // The copy lets the callback install another through initItemsComplete while it runs. The
        // slot is not cleared, so the next time the list empties it is called again.
        auto done = statics().s_itemsComplete;
        done();
    }
}

void PimoraAdsManager::clearAllAds(std::function<void()> callback) {
    statics().s_clearAllCallback = std::move(callback);
    // Shared by the lambdas given to the managers, which may run after this function has returned.
    auto pending = std::make_shared<std::vector<platform::String>>();
    std::vector<IMonetizationPtr> managers;
    for (const auto& [id, manager] : statics().s_managers) {
        pending->push_back(id);
        managers.push_back(manager);
    }
    if (pending->empty()) {
        if (statics().s_clearAllCallback) {
            auto done = statics().s_clearAllCallback;
            done();
        }
        return;
    }
    // Runs only after every ID is noted: with managers a and b, an immediate answer from a still
    // leaves b pending, so the callback waits. The separate list also keeps the loop unaffected by
    // a manager submitted from within clearAll.
    for (const auto& manager : managers) {
        manager->clearAll([pending](const platform::String& reportedID) {
            auto it = std::find(pending->begin(), pending->end(), reportedID);
            if (it != pending->end()) pending->erase(it);
            if (pending->empty() && statics().s_clearAllCallback) {
                auto done = statics().s_clearAllCallback;
                done();
            }
        });
    }
}

}  // namespace pimora
