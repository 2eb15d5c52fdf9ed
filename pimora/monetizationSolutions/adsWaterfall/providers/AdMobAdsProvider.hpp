#pragma once
// Banners and interstitials on AdMob, through its extension's wrapper (absent on a device
// without the extension: every show then fails at once and every hide calls its onFail).
#include <memory>

#include "pimora/monetizationSolutions/adsWaterfall/providers/BaseAdsProvider.hpp"
#include "platform/extensions/AdMobExtension.hpp"

namespace pimora {

class AdMobAdsProvider : public BaseAdsProvider {
public:
    static constexpr char16_t NOT_INITIALIZED[] = u"Admob - Please initialize configuration first before asking for object.";

    static AdMobAdsProvider& Instance();

    // Tests: the next Instance() is made afresh.

    static void resetForTests();

    // The wrapper; platform::Error NOT_INITIALIZED without one.
    std::shared_ptr<platform::EventDispatcher> GetMainObject() override;
    void Init(const adsWaterfall::AdData& entry) override;
    void ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete, const platform::Value& extraData) override;
    // Hides the banner, lets the wrapper go and takes it again.
    void HideAd(Callback onFail) override;

    // The banner position 1..9 of an alignment word; 8 (bottom centre) for any other text.
    static int32_t bannerPosition(platform::StringView alignment);

    const platform::String& bannerAlignment() const { return m_bannerAlignment; }
    bool interstitialPending() const { return m_pendingInterstitial; }

private:
    AdMobAdsProvider() = default;
    std::shared_ptr<platform::AdMobExtension> m_wrapper;
    platform::String m_bannerAlignment;
    bool m_pendingInterstitial = false;

    void startWrapper();
    void onBannerEvent(platform::Event& e);
    void onInterstitialEvent(platform::Event& e);
};

}  // namespace pimora
