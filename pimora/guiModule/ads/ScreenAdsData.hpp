#pragma once
// The ads of one screen: banners and interstitials by ad key (a later ad of a key replaces the
// earlier one in its place), and the state of the current interstitial pass: the keys shown and
// not yet finished, the give-up wait of each key and the pass's callback. A pass ends when every
// interstitial has been closed after showing or given up after ScreenAdsManager's
// waitingTimeForAd without becoming ready.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/ads/AdTempData.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace pimora {

class InterstitialEvent;

class ScreenAdsData : public std::enable_shared_from_this<ScreenAdsData> {
public:
    static const platform::ClassInfo& staticClassInfo();
    static std::shared_ptr<ScreenAdsData> create(const platform::String& id) {
        return std::make_shared<ScreenAdsData>(id);
    }
    explicit ScreenAdsData(platform::String id) : m_screenID(std::move(id)) {}

    const platform::String& screenID() const { return m_screenID; }

    // Checks, in order: a record with a screen ID, the same screen ID, an ad key, ad data, a
    // submitted manager, a known type; each refusal raises its message.
    void submitAd(const platform::String& screenID, const platform::String& adKey, const std::any& adData,
                  const platform::String& monetizationID, const platform::String& type);
    // Every banner: submitted to its manager, then shown.
    void showInnerScreenAds(const platform::String& screenID);
    // Starts a pass over the interstitials; onComplete when the pass ends (at once when the
    // screen has none).
    void showInterstitialScreenAds(const platform::String& screenID, std::function<void()> onComplete);

    void interstitialReady(InterstitialEvent& event);
    void onInterstitialEventClose(InterstitialEvent& event);

    // The number of keys of a map.
    template <class M>
    static size_t countKeys(const M& map) {
        return map.size();
    }

    const std::vector<AdTempData>& banners() const { return m_banners; }
    const std::vector<AdTempData>& interstitials() const { return m_interstitials; }
    size_t shownCount() const { return m_shown ? m_shown->size() : 0; }
    size_t waitCount() const { return m_waits.size(); }

private:
    void checkScreen(const platform::String& screenID) const;
    void giveUp(const platform::String& adKey, const platform::String& managerID);
    void removeShown(const platform::String& adKey);
    void finishIfDone(bool endPass);
    static void put(std::vector<AdTempData>& list, AdTempData ad);

    platform::String m_screenID;
    std::vector<AdTempData> m_banners;
    std::vector<AdTempData> m_interstitials;
    // Give-up waits by ad key (TimerUtils ids); a key stays after its wait was cancelled by
    // the ready event, until the close or the give-up.
    std::map<platform::String, uint32_t> m_waits;
    std::optional<std::vector<platform::String>> m_shown;
    std::function<void()> m_onComplete;
};

using ScreenAdsDataPtr = std::shared_ptr<ScreenAdsData>;

}  // namespace pimora
