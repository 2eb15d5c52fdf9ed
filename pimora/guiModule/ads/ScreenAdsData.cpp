/*
 * Holds one screen's ads and runs them. Accepted ads go into a banner list or an interstitial
 * list. Banners are simply handed to their manager and shown, while interstitials go through a
 * pass in which a ready event races a timeout for each key. Ready leads to showing and then to the
 * close handler, and a timeout leads to giveUp. Both paths take the key out of m_waits and m_shown
 * and then call finishIfDone, which runs the callback once both are empty.
 */
#include "pimora/guiModule/ads/ScreenAdsData.hpp"

#include <algorithm>

#include "pimora/guiModule/ads/AdData.hpp"
#include "pimora/guiModule/ads/InterstitialEvent.hpp"
#include "pimora/guiModule/ads/PimoraAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"
#include "pimora/guiModule/ads/ScreenAdsTypes.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

const platform::ClassInfo& ScreenAdsData::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.ads::ScreenAdsData");
    return info;
}

void ScreenAdsData::checkScreen(const platform::String& screenID) const {
    if (screenID != m_screenID)
        throw platform::Error(screenID + u" is not initialize, submit ad using ScreenManager");
}

// Linear search by key. Submitting a, b and then a again leaves the new a first and b second, so
// the showing order does not change.
void ScreenAdsData::put(std::vector<AdTempData>& list, AdTempData ad) {
    for (auto& held : list) {
        if (held.adKey == ad.adKey) {
            held = std::move(ad);
            return;
        }
    }
    list.push_back(std::move(ad));
}

void ScreenAdsData::submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                             const platform::String& monetizationID, const platform::String& type) {
    if (m_screenID.empty()) throw platform::Error(u"Submit ad with ScreenManager");
    checkScreen(screenID);
    if (adKey.empty()) throw platform::Error(u"adKey cannot be empty");
    if (!adData.has_value()) throw platform::Error(u"adData cannot be empty");
    // The manager has to be registered before its ads: the ad stores just the manager's ID, which
    // is looked up again when the ad is shown.
    if (!PimoraAdsManager::getManager(monetizationID))
        throw platform::Error(u"Submit monetization manager first. ScreenManager.Instance.submitManager");
    if (type == ScreenAdsTypes::BANNER)
        put(m_banners, AdTempData{adKey, adData, monetizationID});
    else if (type == ScreenAdsTypes::INTERSTITIAL)
        put(m_interstitials, AdTempData{adKey, adData, monetizationID});
    else
        throw platform::Error(type + u" is not recognize as type of ScreenAdsTypes");
}

void ScreenAdsData::showInnerScreenAds(const platform::String& screenID) {
    checkScreen(screenID);
    // The loop runs on a copy, so an ad submitted to this record during the manager calls cannot
    // invalidate the iteration.
    const std::vector<AdTempData> banners = m_banners;
    for (const AdTempData& ad : banners) {
        PimoraAdsManager::submitBanner(ad.managerID, AdData(ad.adKey, ad.data));
        PimoraAdsManager::showBanner(ad.managerID, ad.adKey);
    }
}

void ScreenAdsData::showInterstitialScreenAds(const platform::String& screenID, std::function<void()> onComplete) {
    checkScreen(screenID);
    auto self = shared_from_this();
    // A new pass starts with an empty list, and both it and the callback are set before the loop
    // because events may arrive while the loop runs.
    m_shown.emplace();
    m_onComplete = std::move(onComplete);
    // The timer holds a weak reference: a pending wait does not keep the record alive, and it does
    // nothing if the record is gone when it fires.
    std::weak_ptr<ScreenAdsData> weak = self;
    // Read once before the loop, so the interstitials of this pass share one limit, 3000 ms unless
    // changed.
    const uint32_t wait = ScreenAdsManager::Instance().waitingTimeForAd;
    const std::vector<AdTempData> interstitials = m_interstitials;
    for (const AdTempData& ad : interstitials) {
        PimoraAdsManager::submitInterstitial(ad.managerID, AdData(ad.adKey, ad.data));
        m_shown->push_back(ad.adKey);
        const platform::String key = ad.adKey;
        const platform::String managerID = ad.managerID;
        m_waits[key] = TimerUtils::setTimeOut(
            [weak, key, managerID] {
                if (auto data = weak.lock()) data->giveUp(key, managerID);
            },
            wait);
        // Listening comes last: the key is already in m_shown and m_waits if the manager reports
        // ready straight away.
        if (IMonetizationPtr manager = PimoraAdsManager::getManager(ad.managerID))
            manager->addEventListener(InterstitialEvent::INTERSTITIAL_EVENT_READY,
                                      platform::bind(this, &ScreenAdsData::interstitialReady));
    }
    // Without interstitials there is no timer or event to end the pass, so the callback has to run
    // here.
    if (m_shown->empty() && m_onComplete && m_waits.empty()) {
        // Runs a copy, because the callback may start another pass and so replace m_onComplete
        // while it is executing.
        auto done = m_onComplete;
        done();
    }
}

void ScreenAdsData::removeShown(const platform::String& adKey) {
    if (!m_shown) return;
    auto it = std::find(m_shown->begin(), m_shown->end(), adKey);
    if (it != m_shown->end()) m_shown->erase(it);
}

// Both collections must be empty. With a and b pending, closing a leaves b in each, so nothing
// happens; when b is closed or given up, the callback runs.
void ScreenAdsData::finishIfDone(bool endPass) {
    if (!m_shown || !m_shown->empty() || !m_onComplete || !m_waits.empty()) return;
    auto done = m_onComplete;
    // Reset before the callback, since the callback may start a new pass whose m_shown would
    // otherwise be wiped.
    if (endPass) m_shown.reset();
    done();
}

void ScreenAdsData::giveUp(const platform::String& adKey, const platform::String& managerID) {
    // Keeps the record alive to the end of the method even if the callback drops the last outside
    // reference to it.
    auto self = shared_from_this();
    PimoraAdsManager::hideInterstitial(managerID, adKey);
    m_waits.erase(adKey);
    removeShown(adKey);
    finishIfDone(false);
}

void ScreenAdsData::interstitialReady(InterstitialEvent& event) {
    auto self = shared_from_this();
    const platform::String key = event.interstitialKey();
    const platform::String managerID = event.interstitialMonetizationID();
    auto wait = m_waits.find(key);
    // Stops the timer but leaves the key in m_waits, which holds the pass open while the ad is on
    // screen and lets the close handler recognise it.
    if (wait != m_waits.end()) TimerUtils::clearTimeOut(wait->second);
    if (IMonetizationPtr manager = PimoraAdsManager::getManager(managerID))
        manager->removeEventListener(InterstitialEvent::INTERSTITIAL_EVENT_READY,
                                     platform::bind(this, &ScreenAdsData::interstitialReady));
    PimoraAdsManager::showInterstitial(managerID, key, platform::bind(this, &ScreenAdsData::onInterstitialEventClose));
}

void ScreenAdsData::onInterstitialEventClose(InterstitialEvent& event) {
    auto self = shared_from_this();
    const platform::String key = event.interstitialKey();
    auto wait = m_waits.find(key);
    // A key no longer in m_waits was already closed or given up, so a late or repeated close event
    // is ignored and cannot finish the pass twice.
    if (wait == m_waits.end()) return;
    m_waits.erase(wait);
    PimoraAdsManager::hideInterstitial(event.interstitialMonetizationID(), key);
    removeShown(key);
    finishIfDone(true);
}

}  // namespace pimora
