/*
 * Passes banner and interstitial requests to Inneractive's static interface and receives the
 * results through callbacks that hold the provider weakly. Init starts the extension once for the
 * process and sets the flag that GetMainObject requires. A banner takes one call, an interstitial
 * two: a fetch, then a show started from the fetched callback. A failure of either goes to
 * onAdFailed, which runs the onFail of the current request.
 */
#include "pimora/monetizationSolutions/adsWaterfall/providers/InnerActiveAdsProvider.hpp"
#include "platform/core/ProcessState.hpp"

#include "pimora/monetizationSolutions/adsWaterfall/AdTypeEnum.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/BannerAlignmentEnum.hpp"
#include "platform/core/Error.hpp"
#include "platform/extensions/InneractiveExtension.hpp"

namespace pimora {

using platform::InneractiveExtension;
using platform::String;
using platform::StringView;

namespace {
struct InstanceSlot {
    std::shared_ptr<InnerActiveAdsProvider> ptr;
};
std::shared_ptr<InnerActiveAdsProvider>& slot() { return platform::ProcessState::get<InstanceSlot>().ptr; }
}  // namespace

InnerActiveAdsProvider& InnerActiveAdsProvider::Instance() {
    // Shared ownership is required: the callbacks given to the extension are built from
    // weak_from_this, which yields nothing for an object without a shared_ptr.
    if (!slot()) slot().reset(new InnerActiveAdsProvider());
    return *slot();
}

String InnerActiveAdsProvider::bannerAlignment(StringView alignment) {
    struct Word {
        const char16_t* alignment;
        const char16_t* word;
    };
    static const Word words[] = {
        {BannerAlignmentEnum::ALIGN_TOP_LEFT, u"TOP_LEFT"},
        {BannerAlignmentEnum::ALIGN_TOP_CENTER, u"TOP_CENTER"},
        {BannerAlignmentEnum::ALIGN_TOP_RIGHT, u"TOP_RIGHT"},
        {BannerAlignmentEnum::ALIGN_CENTER_LEFT, u"CENTER_LEFT"},
        {BannerAlignmentEnum::ALIGN_CENTER, u"CENTER"},
        {BannerAlignmentEnum::ALIGN_CENTER_RIGHT, u"CENTER_RIGHT"},
        {BannerAlignmentEnum::ALIGN_BOTTOM_LEFT, u"BOTTOM_LEFT"},
        {BannerAlignmentEnum::ALIGN_BOTTOM_CENTER, u"BOTTOM_CENTER"},
        {BannerAlignmentEnum::ALIGN_BOTTOM_RIGHT, u"BOTTOM_RIGHT"},
    };
    // The match is exact, including the capital I: "TopRIght" gives "TOP_RIGHT", while "TopRight"
    // matches no row and falls to "BOTTOM_CENTER".
    for (const Word& w : words)
        if (alignment == w.alignment) return w.word;
    return u"BOTTOM_CENTER";
}

std::shared_ptr<platform::EventDispatcher> InnerActiveAdsProvider::GetMainObject() {
    if (!statics().s_initialised) throw platform::Error(NOT_INITIALIZED);
    log(u"Inneractive: use the extension's static interface (platform::InneractiveExtension)");
    return nullptr;
}

void InnerActiveAdsProvider::Init(const adsWaterfall::AdData&) {
    // Init can be called for several entries, but the extension is started once. Where it is
    // unsupported the flag stays false, so a later Init checks again.
    if (statics().s_initialised) return;
    if (!InneractiveExtension::isSupported()) {
        log(u"Inneractive is not supported on this platform (not android or ios!)");
        return;
    }
    log(u"initializing Inneractive...");
    InneractiveExtension::init();
    log(u"Inneractive Initialized");
    // Set last, so that GetMainObject keeps throwing until the extension's init has returned.
    statics().s_initialised = true;
}

void InnerActiveAdsProvider::ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete,
                                    const platform::Value& extraData) {
    // Stored before the extension is called, so a callback raised inside that call would already
    // act on this request.
    takeRequest(entry, std::move(onFail), std::move(onComplete));
    const String type = entry.Type.value_or(u"");
    const String adID = entry.AdID.value_or(u"");
    // A type other than banner or interstitial makes no extension call, and neither callback runs.
    if (type == AdTypeEnum::BANNER) {
        log(u"Trying to display Inneractive banner");
        const String alignment = extraData.isString() ? extraData.asString() : String();
        InneractiveExtension::displayBanner(adID, bannerAlignment(alignment), BANNER_REFRESH_SECS,
                                            whileAlive(&BaseAdsProvider::onAdShown),
                                            whileAlive(&BaseAdsProvider::onAdFailed));
    } else if (type == AdTypeEnum::INTERSTITIAL) {
        log(u"Fetching Inneractive interstitial");
        // whileAlive accepts only methods of the base class, so the same weak capture is written
        // out here for a method of this class. The downcast holds because the pointer comes from
        // this very object.
        std::weak_ptr<BaseAdsProvider> weak = weak_from_this();
        InneractiveExtension::fetchInterstitial(
            adID,
            [weak] {
                if (auto self = weak.lock()) static_cast<InnerActiveAdsProvider&>(*self).onInterstitialFetched();
            },
            whileAlive(&BaseAdsProvider::onAdFailed));
    }
}

void InnerActiveAdsProvider::onInterstitialFetched() {
    log(u"onFetched Inneractive interstitial");
    // Both callbacks act on the request that is current when they run: a dismissal calls its
    // onComplete, a click sends a report for its entry.
    InneractiveExtension::showInterstitial(whileAlive(&BaseAdsProvider::onAdDismiss),
                                           whileAlive(&BaseAdsProvider::onAdClicked));
}

// Removing the banner reports no result, so the callback is left unused.
void InnerActiveAdsProvider::HideAd(Callback) { InneractiveExtension::removeBanner(); }

}  // namespace pimora
