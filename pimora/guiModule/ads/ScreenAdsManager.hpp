#pragma once
// The singleton map from a screen ID to that screen's ads. The screen manager asks it for a
// screen's banners once the screen is in place, and for its interstitials when the screen is
// left.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "pimora/guiModule/ads/ScreenAdsData.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class ScreenAdsManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    // The one instance, made on first use.
    static ScreenAdsManager& Instance();

    // Milliseconds an interstitial may take to become ready; read when each wait starts.
    uint32_t waitingTimeForAd = 3000;

    // The screen's record (made on its first ad), then the ad into it.
    void submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                  const platform::String& monetizationID, const platform::String& type);
    // The screen's banners; nothing for a screen without a record.
    void showInnerScreenAds(const platform::String& screenID);
    // The screen's interstitials, then the callback; at once for a screen without a record.
    void showInterstitialScreenAds(const platform::String& screenID, std::function<void()> onCompleteInterstitialAds);

    ScreenAdsDataPtr record(const platform::String& screenID) const;

private:
    ScreenAdsManager() = default;
    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::unique_ptr<ScreenAdsManager> s_instance;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    std::map<platform::String, ScreenAdsDataPtr, std::less<>> m_records;
};

}  // namespace pimora
