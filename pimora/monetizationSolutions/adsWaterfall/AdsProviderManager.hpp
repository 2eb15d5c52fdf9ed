#pragma once
// The ads waterfall: it fetches the list of ad-network entries from the ads-configuration
// service, keeps those that fit this device grouped by ad type in server order, starts the
// providers they name, and serves each show request by trying the entries of its type one
// after another until a provider succeeds.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "pimora/monetizationSolutions/adsWaterfall/AdData.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsTypeManager.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class BaseAdsProvider;

class AdsProviderManager : public std::enable_shared_from_this<AdsProviderManager> {
public:
    using Callback = std::function<void()>;

    static const platform::ClassInfo& staticClassInfo();
    static AdsProviderManager& Instance();

    // The ads-configuration service's base URL: the setting, else LEXIQUILL_ADS_URL, else
    // "http://127.0.0.1:8080/API/". "" returns to the environment's choice.
    static platform::String serviceUrl();
    static void setServiceUrl(platform::StringView url);
    // Tests: no manager and no service setting, as in a new run.
    static void resetForTests();

    // Requests the waterfall; returns at once. The callback comes when it is set.
    void Init(const platform::String& appToken, Callback onInitComplete);
    // Sets the waterfall from these entries (null entries are skipped).
    void InitConfig(const std::vector<std::shared_ptr<adsWaterfall::AdData>>& entries);
    // Hides the banner first (with the same onFail), then shows one at the alignment.
    void ShowBanner(const platform::String& alignment, Callback onFail);
    void HideBanner(Callback onFail);
    void ShowInterstitial(Callback onFail, Callback onComplete);
    void ShowIncentivisedVideo(Callback onFail, Callback onComplete);
    void PlayAudioAd(Callback onFail, Callback onComplete);
    // The provider's main object for "AdMob" (its network wrapper); null for the others, whose
    // networks have static interfaces, and for any other name. Errors of the provider (not yet
    // started) reach the caller.
    std::shared_ptr<platform::EventDispatcher> GetProviderMainObject(const platform::String& providerName);

    bool isReady() const { return m_ready; }
    // The manager of one ad type, or null.
    std::shared_ptr<AdsTypeManager> typeManager(platform::StringView type) const;

    // The provider of that name ("AdMob", "Vungle", "Inneractive"), or null.
    static BaseAdsProvider* providerByName(platform::StringView name);
    // An entry's platform fits this device's OS code.
    static bool fitsDevice(const adsWaterfall::AdData& entry);

private:
    AdsProviderManager() = default;
    std::map<platform::String, std::shared_ptr<AdsTypeManager>, std::less<>> m_typeManagers;
    bool m_ready = false;
    Callback m_onInitComplete;

    void ShowAd(platform::StringView adType, Callback onFail, Callback onComplete, platform::Value extraData);
    void onWaterfallReply(const platform::String& text);
    void onWaterfallFailed();
};

}  // namespace pimora
