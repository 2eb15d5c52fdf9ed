/*
 * Turns show and hide requests into calls on one AdMob wrapper, and the wrapper's events into the
 * base class's reactions. Init must obtain the wrapper first, since ShowAd fails without it.
 * Results arrive later as events, and the two handlers apply them to whatever request is then
 * current. An interstitial that is not ready is cached first and shown when its receive event
 * comes, with m_pendingInterstitial linking the two steps.
 */
#include "pimora/monetizationSolutions/adsWaterfall/providers/AdMobAdsProvider.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/monetizationSolutions/adsWaterfall/AdTypeEnum.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/BannerAlignmentEnum.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

using platform::AdMobExtension;
using platform::String;
using platform::StringView;

namespace {

struct InstanceSlot {
    std::shared_ptr<AdMobAdsProvider> ptr;
};
std::shared_ptr<AdMobAdsProvider>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }

// This list and the next one drive both the adding and the removing of listeners, so a type put
// here is registered and unregistered together.
const char16_t* const kBannerEvents[] = {AdMobExtension::BANNER_RECEIVE, AdMobExtension::BANNER_FAILED_RECEIVE,
                                         AdMobExtension::BANNER_PRESENT, AdMobExtension::BANNER_DISMISS,
                                         AdMobExtension::BANNER_LEAVE_APPLICATION};
const char16_t* const kInterstitialEvents[] = {
    AdMobExtension::INTERSTITIAL_RECEIVE, AdMobExtension::INTERSTITIAL_FAILED_RECEIVE,
    AdMobExtension::INTERSTITIAL_PRESENT, AdMobExtension::INTERSTITIAL_DISMISS,
    AdMobExtension::INTERSTITIAL_LEAVE_APPLICATION};

}  // namespace

AdMobAdsProvider& AdMobAdsProvider::Instance() {
    // The provider must be owned by a shared_ptr, because weak references to it depend on that.
    // The constructor is private, which rules out make_shared.
    if (!slot()) slot().reset(new AdMobAdsProvider());
    return *slot();
}

void AdMobAdsProvider::resetForTests() { platform::ProcessState::drop<InstanceSlot>(); }

int32_t AdMobAdsProvider::bannerPosition(StringView alignment) {
    const StringView words[] = {BannerAlignmentEnum::ALIGN_TOP_LEFT,     BannerAlignmentEnum::ALIGN_TOP_CENTER,
                                BannerAlignmentEnum::ALIGN_TOP_RIGHT,    BannerAlignmentEnum::ALIGN_CENTER_LEFT,
                                BannerAlignmentEnum::ALIGN_CENTER,       BannerAlignmentEnum::ALIGN_CENTER_RIGHT,
                                BannerAlignmentEnum::ALIGN_BOTTOM_LEFT,  BannerAlignmentEnum::ALIGN_BOTTOM_CENTER,
                                BannerAlignmentEnum::ALIGN_BOTTOM_RIGHT};
    // The order of the table is the numbering: "TopLeft" at index 0 gives 1, "Center" at index 4
    // gives 5. Reordering the words would move banners.
    for (int32_t i = 0; i < 9; ++i)
        if (alignment == words[i]) return i + 1;
    return 8;
}

void AdMobAdsProvider::startWrapper() {
    // Init can run for several entries; keeping an existing wrapper means its listeners are added
    // once.
    if (m_wrapper) return;
    m_wrapper = AdMobExtension::getInstance();
    if (!m_wrapper) return;
    // Bound listeners hold the provider weakly.
    for (const char16_t* type : kBannerEvents)
        m_wrapper->addEventListener(type, platform::bind(this, &AdMobAdsProvider::onBannerEvent), false, 0, true);
    for (const char16_t* type : kInterstitialEvents)
        m_wrapper->addEventListener(type, platform::bind(this, &AdMobAdsProvider::onInterstitialEvent), false, 0, true);
}

std::shared_ptr<platform::EventDispatcher> AdMobAdsProvider::GetMainObject() {
    if (!m_wrapper) throw platform::Error(NOT_INITIALIZED);
    return m_wrapper;
}

void AdMobAdsProvider::Init(const adsWaterfall::AdData&) { startWrapper(); }

void AdMobAdsProvider::ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete,
                              const platform::Value& extraData) {
    // Checked before takeRequest, so this failure leaves the stored request untouched and sends no
    // analytics report.
    if (!m_wrapper) {
        if (onFail) onFail();
        return;
    }
    takeRequest(entry, std::move(onFail), std::move(onComplete));
    m_bannerAlignment = extraData.isString() ? extraData.asString() : String();
    m_wrapper->setKeys(entry.AdID.value_or(u""));
    const String type = entry.Type.value_or(u"");
    if (type == AdTypeEnum::BANNER) {
        m_wrapper->showBanner(AdMobExtension::SMART_BANNER, bannerPosition(m_bannerAlignment));
    } else if (type == AdTypeEnum::INTERSTITIAL) {
        if (m_wrapper->isInterstitialReady()) {
            m_wrapper->showInterstitial();
        } else {
            // Set before the cache call, so that a receive event raised inside that call would
            // already find the flag.
            m_pendingInterstitial = true;
            m_wrapper->cacheInterstitial();
        }
    }
    // Other types: AdMob has none of them, and the request ends here.
}

void AdMobAdsProvider::HideAd(Callback onFail) {
    if (!m_wrapper) {
        if (onFail) onFail();
        return;
    }
    // The member is emptied before the cleanup: otherwise startWrapper at the end would return
    // early and keep the disposed wrapper. The local pointer keeps the old one alive until its
    // listeners are removed and it is disposed. On this path onFail is not called.
    std::shared_ptr<AdMobExtension> old = std::move(m_wrapper);
    m_wrapper.reset();
    old->hideBanner();
    for (const char16_t* type : kBannerEvents)
        old->removeEventListener(type, platform::bind(this, &AdMobAdsProvider::onBannerEvent));
    for (const char16_t* type : kInterstitialEvents)
        old->removeEventListener(type, platform::bind(this, &AdMobAdsProvider::onInterstitialEvent));
    old->dispose();
    startWrapper();
}

void AdMobAdsProvider::onBannerEvent(platform::Event& e) {
    // BANNER_PRESENT matches no branch and is ignored; a banner counts as shown when it is
    // received.
    const String& type = e.type();
    if (type == AdMobExtension::BANNER_RECEIVE) {
        onAdShown();
    } else if (type == AdMobExtension::BANNER_FAILED_RECEIVE) {
        onAdFailed();
    } else if (type == AdMobExtension::BANNER_DISMISS) {
        onAdDismiss();
    } else if (type == AdMobExtension::BANNER_LEAVE_APPLICATION) {
        onAdClicked();
    }
}

void AdMobAdsProvider::onInterstitialEvent(platform::Event& e) {
    const String& type = e.type();
    if (type == AdMobExtension::INTERSTITIAL_RECEIVE) {
        // A receive event also follows the caching done after a dismissal. Without the flag that
        // ad would appear though nobody had asked for it.
        if (m_pendingInterstitial && m_wrapper) m_wrapper->showInterstitial();
    } else if (type == AdMobExtension::INTERSTITIAL_FAILED_RECEIVE) {
        onAdFailed();
    } else if (type == AdMobExtension::INTERSTITIAL_PRESENT) {
        // The request is met once the ad is on screen; clearing the flag makes the next cached ad
        // wait for a new request.
        m_pendingInterstitial = false;
        onAdShown();
    } else if (type == AdMobExtension::INTERSTITIAL_DISMISS) {
        onAdDismiss();
        // Caches the next ad ahead of time, so a later ShowAd may find it ready and skip the wait.
        // The wrapper is tested again because the completion callback just run may have led to
        // HideAd, which replaces it.
        if (m_wrapper) m_wrapper->cacheInterstitial();
    } else if (type == AdMobExtension::INTERSTITIAL_LEAVE_APPLICATION) {
        onAdClicked();
    }
}

}  // namespace pimora
