/*
 * Carries a show request through the entries of one ad type: ShowAd stores the callbacks and extra
 * data, nextEntry picks an entry, and showEntry hands it to the provider it names. A failure
 * reported by that provider returns through onFailShowAdCallback, which repeats the step with the
 * stored request. The rotation index outlives a request, while the try count restarts with each
 * ShowAd.
 */
#include "pimora/monetizationSolutions/adsWaterfall/AdsTypeManager.hpp"

#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/providers/BaseAdsProvider.hpp"

namespace pimora {

void AdsTypeManager::AddAdData(std::shared_ptr<adsWaterfall::AdData> entry) { m_entries.push_back(std::move(entry)); }

std::shared_ptr<adsWaterfall::AdData> AdsTypeManager::nextEntry() {
    const int count = static_cast<int>(m_entries.size());
    // With three entries and the index at 2, a request gets entries 2, 0 and 1; the fourth call
    // finds m_tries at 3 and returns null.
    if (count == 0 || m_tries >= count) return nullptr;
    if (m_currentIndex >= count) m_currentIndex = 0;
    std::shared_ptr<adsWaterfall::AdData> entry = m_entries[m_currentIndex];
    ++m_currentIndex;
    if (!entry) return nullptr;
    ++m_tries;
    return entry;
}

void AdsTypeManager::failRequest() {
    Callback onFail = m_onFail;  // the callback may start a new request
    if (onFail) onFail();
}

void AdsTypeManager::showEntry(const adsWaterfall::AdData& entry) {
    BaseAdsProvider* provider = AdsProviderManager::providerByName(entry.AdsProviderName.value_or(u""));
    // An entry of any other provider ends the request without a callback.
    if (!provider) return;
    // Held weakly, so a callback kept by a provider does not keep this manager alive; a failure
    // arriving after its end does nothing.
    std::weak_ptr<AdsTypeManager> weak = weak_from_this();
    provider->ShowAd(
        entry,
        [weak] {
            if (auto self = weak.lock()) self->onFailShowAdCallback();
        },
        m_onComplete, m_extraData);
}

void AdsTypeManager::ShowAd(Callback onFail, Callback onComplete, platform::Value extraData) {
    m_tries = 0;
    m_onFail = std::move(onFail);
    m_onComplete = std::move(onComplete);
    m_extraData = std::move(extraData);
    std::shared_ptr<adsWaterfall::AdData> entry = nextEntry();
    if (!entry) {
        failRequest();
        return;
    }
    showEntry(*entry);
}

void AdsTypeManager::onFailShowAdCallback() {
    std::shared_ptr<adsWaterfall::AdData> entry = nextEntry();
    if (!entry) {
        failRequest();
        return;
    }
    showEntry(*entry);
}

void AdsTypeManager::HideAd(Callback onFail) {
    if (m_entries.empty()) {
        if (onFail) onFail();
        return;
    }
    // The index already stands one past the entry last taken. It is 0 only before the first
    // request, and then the last entry is used: with three entries, entry 2.
    const int last = m_currentIndex == 0 ? static_cast<int>(m_entries.size()) - 1 : m_currentIndex - 1;
    std::shared_ptr<adsWaterfall::AdData> entry = m_entries[last];
    if (!entry) {
        if (onFail) onFail();
        return;
    }
    if (BaseAdsProvider* provider = AdsProviderManager::providerByName(entry->AdsProviderName.value_or(u"")))
        provider->HideAd(std::move(onFail));
}

}  // namespace pimora
