#pragma once
// The script side of the AdMob ad-network extension: one instance at a time, made over the
// extension's context, absent (null) when the extension is not on this device. The network's
// answers come later as events whose types are the network's event names.
#include <memory>

#include "platform/events/EventDispatcher.hpp"
#include "platform/extensions/ExtensionContext.hpp"

namespace platform {

class AdMobExtension : public EventDispatcher {
public:
    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.admob";
    static constexpr char16_t SMART_BANNER[] = u"SMART_BANNER";

    static constexpr char16_t BANNER_RECEIVE[] = u"onBannerReceive";
    static constexpr char16_t BANNER_FAILED_RECEIVE[] = u"onBannerFailedReceive";
    static constexpr char16_t BANNER_PRESENT[] = u"onBannerPresent";
    static constexpr char16_t BANNER_DISMISS[] = u"onBannerDismiss";
    static constexpr char16_t BANNER_LEAVE_APPLICATION[] = u"onBannerLeaveApplication";
    static constexpr char16_t INTERSTITIAL_RECEIVE[] = u"onInterstitialReceive";
    static constexpr char16_t INTERSTITIAL_FAILED_RECEIVE[] = u"onInterstitialFailedReceive";
    static constexpr char16_t INTERSTITIAL_PRESENT[] = u"onInterstitialPresent";
    static constexpr char16_t INTERSTITIAL_DISMISS[] = u"onInterstitialDismiss";
    static constexpr char16_t INTERSTITIAL_LEAVE_APPLICATION[] = u"onInterstitialLeaveApplication";

    // The single instance, made on first use; null when the extension is absent. After
    // dispose() the next call makes a new one.
    static std::shared_ptr<AdMobExtension> getInstance();

    void setKeys(const String& adUnitID);
    // position 1..9: top left, top centre, top right, centre left, centre, centre right,
    // bottom left, bottom centre, bottom right.
    void showBanner(const String& size, int32_t position);
    void hideBanner();
    bool isInterstitialReady();
    void showInterstitial();
    void cacheInterstitial();
    // Lets the extension go; this object makes no more calls and raises no more events.
    void dispose();

    // Tests only: forget the instance.
    static void resetForTests();

    explicit AdMobExtension(std::shared_ptr<ExtensionContext> context);

private:
    std::shared_ptr<ExtensionContext> m_context;
    void onStatus(Event& e);
    template <class... A>
    ExtensionValue invoke(StringView name, A&&... args);
};

}  // namespace platform
