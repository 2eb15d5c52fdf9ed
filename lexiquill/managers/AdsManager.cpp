/*
 * Passes interstitial and banner calls on to AdsProviderManager when ads are switched on. Each
 * call carries a failure callback that writes a debug line and does nothing else, so callers learn
 * nothing of a failure.
 */
#include "lexiquill/managers/AdsManager.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/monetizationSolutions/adsWaterfall/AdsProviderManager.hpp"

namespace lexiquill {

const platform::ClassInfo& AdsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::AdsManager");
    return info;
}

namespace {
// The closure keeps the pointer, not the text, so the line must outlive it, as string literals do.
std::function<void()> failure(const char16_t* line) {
    return [line] { pimora::LoggerFactory::fromClass(AdsManager::staticClassInfo())->debug(line, u"AdsManager"); };
}
}  // namespace

void AdsManager::showInterstitial(std::function<void()> onClose) {
    if (!Globals::SHOW_ADS) return;
    // An empty onClose is replaced by a function that does nothing, so the provider gets one it
    // can call.
    pimora::AdsProviderManager::Instance().ShowInterstitial(failure(u"Failed to get Interstitial"),
                                                            onClose ? std::move(onClose) : [] {});
}

void AdsManager::showBanner() {
    if (!Globals::SHOW_ADS) return;
    pimora::AdsProviderManager::Instance().ShowBanner(u"BottomCenter", failure(u"Failed to get banner"));
}

void AdsManager::clearBanner() {
    if (!Globals::SHOW_ADS) return;
    pimora::AdsProviderManager::Instance().HideBanner(failure(u"Failed to hide banner"));
}

}  // namespace lexiquill
