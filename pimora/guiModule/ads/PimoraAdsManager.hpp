#pragma once
// The static registry of the submitted ads managers, by monetizationID, and the forwarding of
// banner and interstitial calls to them. Every operation that names a manager raises
// "The Ad manager " + ID + " not found, you need to submit it first" for an unknown ID.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "pimora/guiModule/ads/AdData.hpp"
#include "pimora/guiModule/ads/IMonetization.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class PimoraAdsManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    PimoraAdsManager() = delete;

    // Stores the manager under its monetizationID (replacing one of the same ID) and inits it.
    static void submitManager(const IMonetizationPtr& manager);
    static IMonetizationPtr getManager(const platform::String& monetizationID);

    static void submitBanner(const platform::String& managerID, const AdData& data);
    static void showBanner(const platform::String& managerID, const platform::String& bannerID);
    static void hideBanner(const platform::String& managerID, const platform::String& bannerID);
    // Notes the interstitial as waiting for its initialisation, then asks the manager for it.
    static void submitInterstitial(const platform::String& managerID, const AdData& data);
    // Listens on the manager for "INTERSTITIAL_EVENT_CLOSE" (the listener stays), then shows it.
    static bool showInterstitial(const platform::String& managerID, const platform::String& interstitialID,
                                 const platform::Listener& onInterstitialEventClose);
    static void hideInterstitial(const platform::String& managerID, const platform::String& interstitialID);

    // The callback for when every submitted interstitial has reported its initialisation.
    static void initItemsComplete(std::function<void()> onComplete);
    // A manager's report that the interstitial of that ID is initialised.
    static void initItemComplete(const platform::String& dataID);

    // Every manager clears its ads; the callback comes once all of them have reported their ID,
    // at once when there is no manager. The callback sits in one slot: a later call replaces
    // it, and any report that empties a call's list calls what the slot then holds.
    static void clearAllAds(std::function<void()> callback);

private:
    static const IMonetizationPtr& managerOrThrow(const platform::String& managerID);

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::map<platform::String, IMonetizationPtr, std::less<>> s_managers;
        std::vector<platform::String> s_waitingInterstitials;
        std::function<void()> s_itemsComplete;
        std::function<void()> s_clearAllCallback;
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
};

}  // namespace pimora
