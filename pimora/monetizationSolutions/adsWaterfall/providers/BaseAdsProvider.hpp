#pragma once
// The base of the ad-network providers. A provider serves one request at a time: a new ShowAd
// replaces the current entry and callbacks, so late events of an earlier request are reported
// and called back as the new one. Outcomes go to analytics as "Advertisements" records.
#include <functional>
#include <memory>
#include <optional>

#include "pimora/monetizationSolutions/adsWaterfall/AdData.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class BaseAdsProvider : public std::enable_shared_from_this<BaseAdsProvider> {
public:
    using Callback = std::function<void()>;

    virtual ~BaseAdsProvider() = default;

    // To the engine the analytics facade hands out, if any.
    virtual void SendPimoraAnalyticsReport(const platform::String& event);
    virtual std::shared_ptr<platform::EventDispatcher> GetMainObject();
    virtual void Init(const adsWaterfall::AdData& entry);
    virtual void ShowAd(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete, const platform::Value& extraData);
    virtual void HideAd(Callback onFail);
    // The common reactions to the network's events.
    virtual void onAdShown();
    virtual void onAdFailed();  // reports, then calls the current onFail
    virtual void onAdDismiss();  // the current onComplete, when there is one
    virtual void onAdClicked();
    // A line on the debug console.
    virtual void log(const platform::String& text);

    std::optional<adsWaterfall::AdData> curAdData;
    Callback curOnFailCallback;
    Callback curOnCompleteCallback;

protected:
    // Records the request as the current one.
    void takeRequest(const adsWaterfall::AdData& entry, Callback onFail, Callback onComplete);
    // Runs f on this provider while it lives (for callbacks handed to a network).
    std::function<void()> whileAlive(void (BaseAdsProvider::*f)());
};

}  // namespace pimora
