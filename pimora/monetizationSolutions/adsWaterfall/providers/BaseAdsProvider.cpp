/*
 * Keeps the current request for the concrete providers and supplies their common outcome steps:
 * takeRequest stores the entry and callbacks, and the reactions to network events later report on
 * that entry or run a stored callback. Init, ShowAd and HideAd do nothing here, so a derived
 * provider overrides those its network needs.
 */
#include "pimora/monetizationSolutions/adsWaterfall/providers/BaseAdsProvider.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdActionEnum.hpp"
#include "platform/system/Trace.hpp"

namespace pimora {

using platform::String;

void BaseAdsProvider::SendPimoraAnalyticsReport(const String& event) {
    std::shared_ptr<Vexlo> engine = Analytics::pimoraAnalytics();
    if (!engine) return;
    // Before the first takeRequest a default entry stands in, and absent fields are sent as empty
    // text.
    const adsWaterfall::AdData entry = curAdData.value_or(adsWaterfall::AdData{});
    engine->ad(entry.AdsProviderID.value_or(u""), entry.AdsProviderName.value_or(u""), entry.Platform.value_or(u""),
               entry.Type.value_or(u""), event);
}

std::shared_ptr<platform::EventDispatcher> BaseAdsProvider::GetMainObject() { return nullptr; }

void BaseAdsProvider::Init(const adsWaterfall::AdData&) {}

void BaseAdsProvider::ShowAd(const adsWaterfall::AdData&, Callback, Callback, const platform::Value&) {}

void BaseAdsProvider::HideAd(Callback) {}

void BaseAdsProvider::onAdShown() { SendPimoraAnalyticsReport(AdActionEnum::SHOWN); }

void BaseAdsProvider::onAdFailed() {
    SendPimoraAnalyticsReport(AdActionEnum::FAILED);
    Callback onFail = curOnFailCallback;  // the fall-through may start the next request here
    if (onFail) onFail();
}

void BaseAdsProvider::onAdDismiss() {
    // Copied first, because the callback may start a new request and so replace the member while
    // it runs. A dismissal sends no analytics report.
    Callback onComplete = curOnCompleteCallback;
    if (onComplete) onComplete();
}

void BaseAdsProvider::onAdClicked() { SendPimoraAnalyticsReport(AdActionEnum::CLICKED); }

void BaseAdsProvider::log(const String& text) { platform::Trace::trace(text); }

void BaseAdsProvider::takeRequest(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete) {
    curAdData = entry;
    curOnFailCallback = std::move(onFail);
    curOnCompleteCallback = std::move(onComplete);
}

std::function<void()> BaseAdsProvider::whileAlive(void (BaseAdsProvider::*f)()) {
    std::weak_ptr<BaseAdsProvider> weak = weak_from_this();
    // The weak pointer lets a network hold the callback past the provider's life. Calling through
    // the member pointer still dispatches virtually, so a derived override runs.
    return [weak, f] {
        if (auto self = weak.lock()) ((*self).*f)();
    };
}

}  // namespace pimora
