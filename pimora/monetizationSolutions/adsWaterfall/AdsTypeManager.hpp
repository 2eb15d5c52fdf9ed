#pragma once
// The waterfall of one ad type: its entries in server order and a rotation that each request
// continues. A request tries each entry at most once, starting after the entry where the
// previous request stopped and wrapping round; a provider's failure falls through to the
// next entry, and when none is left the request's onFail runs.
#include <functional>
#include <memory>
#include <vector>

#include "pimora/monetizationSolutions/adsWaterfall/AdData.hpp"
#include "platform/core/Value.hpp"

namespace pimora {

class AdsTypeManager : public std::enable_shared_from_this<AdsTypeManager> {
public:
    using Callback = std::function<void()>;

    void AddAdData(std::shared_ptr<adsWaterfall::AdData> entry);
    // onFail must be callable; onComplete may be null. extraData: the banner alignment word.
    void ShowAd(Callback onFail, Callback onComplete, platform::Value extraData);
    void HideAd(Callback onFail);
    // The fall-through the providers call when the current entry fails.
    void onFailShowAdCallback();

    const std::vector<std::shared_ptr<adsWaterfall::AdData>>& entries() const { return m_entries; }
    int currentIndex() const { return m_currentIndex; }

private:
    std::vector<std::shared_ptr<adsWaterfall::AdData>> m_entries;
    int m_currentIndex = 0;
    int m_tries = 0;
    Callback m_onFail;
    Callback m_onComplete;
    platform::Value m_extraData;

    // The next entry of the rotation for this request, or null.
    std::shared_ptr<adsWaterfall::AdData> nextEntry();
    // Asks the entry's provider; true when a provider by that name exists.
    void showEntry(const adsWaterfall::AdData& entry);
    void failRequest();
};

}  // namespace pimora
