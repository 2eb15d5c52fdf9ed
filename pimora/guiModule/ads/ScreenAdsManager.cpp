/*
 * Routes ad calls to the record of the screen they name. Records are made when an ad is submitted,
 * and the show calls just look them up, so showing an unknown screen does not create one.
 */
#include "pimora/guiModule/ads/ScreenAdsManager.hpp"

namespace pimora {

const platform::ClassInfo& ScreenAdsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.ads::ScreenAdsManager");
    return info;
}

ScreenAdsManager& ScreenAdsManager::Instance() {
    // The constructor is private, so the instance is made with new here rather than with
    // std::make_unique.
    if (!statics().s_instance) statics().s_instance.reset(new ScreenAdsManager());
    return *statics().s_instance;
}

void ScreenAdsManager::submitAd(const platform::String& screenID, const platform::String& adKey,
                                const std::any& adData, const platform::String& monetizationID,
                                const platform::String& type) {
    // The reference points into the map, so filling it stores the record. It is stored before the
    // ad is checked: a refused first ad leaves an empty record behind.
    ScreenAdsDataPtr& data = m_records[screenID];
    if (!data) data = ScreenAdsData::create(screenID);
    data->submitAd(screenID, adKey, adData, monetizationID, type);
}

void ScreenAdsManager::showInnerScreenAds(const platform::String& screenID) {
    if (ScreenAdsDataPtr data = record(screenID)) data->showInnerScreenAds(screenID);
}

void ScreenAdsManager::showInterstitialScreenAds(const platform::String& screenID,
                                                 std::function<void()> onCompleteInterstitialAds) {
    if (ScreenAdsDataPtr data = record(screenID)) {
        data->showInterstitialScreenAds(screenID, std::move(onCompleteInterstitialAds));
        return;
    }
    // A caller waiting for the callback must go on even when the screen never had an ad.
    if (onCompleteInterstitialAds) onCompleteInterstitialAds();
}

ScreenAdsDataPtr ScreenAdsManager::record(const platform::String& screenID) const {
    auto it = m_records.find(screenID);
    return it == m_records.end() ? nullptr : it->second;
}

}  // namespace pimora
