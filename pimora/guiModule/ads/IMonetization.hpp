#pragma once
// The contract of an ads manager that an SDK user writes and submits: banners and
// interstitials by ID, and an event dispatcher that raises InterstitialEvent when an
// interstitial is ready and when it was closed.
#include <functional>

#include "pimora/guiModule/ads/AdData.hpp"
#include "platform/core/String.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class IMonetization : public platform::EventDispatcher {
public:
    // The manager's key in the registry, and the ID it reports once it has cleared its ads.
    virtual platform::String monetizationID() const = 0;
    // The ad network behind the manager; the SDK does not read it.
    virtual platform::String adNetworkID() const = 0;
    // Called once, when the manager is submitted.
    virtual void init() = 0;
    virtual void initBanner(const AdData& data) = 0;
    virtual void showBanner(const platform::String& bannerID) = 0;
    // Prepares an interstitial; "INTERSTITIAL_EVENT_READY" follows when it can be shown.
    virtual void initInterstitial(const AdData& data) = 0;
    // Shows it ("INTERSTITIAL_EVENT_CLOSE" follows when the user closes it); the SDK does not
    // read the result.
    virtual bool showInterstitial(const platform::String& interstitialID) = 0;
    virtual void hideInterstitial(const platform::String& interstitialID) = 0;
    virtual void hideBanner(const platform::String& bannerID) = 0;
    // Removes every ad of the manager, then calls the callback once with monetizationID.
    virtual void clearAll(std::function<void(const platform::String&)> callback) = 0;
    // Releases the manager; the SDK does not call it.
    virtual void destoryMonitization() = 0;
};

using IMonetizationPtr = std::shared_ptr<IMonetization>;

}  // namespace pimora
