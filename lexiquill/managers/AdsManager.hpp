#pragma once
// The app's one door to the ads waterfall: each call passes only while Globals::SHOW_ADS is on
// (off by default); otherwise nothing happens and no callback runs.
#include <functional>

#include "platform/core/ClassInfo.hpp"

namespace lexiquill {

class AdsManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    AdsManager() = delete;

    // A full-screen interstitial; onClose runs when it closes (never when it fails).
    static void showInterstitial(std::function<void()> onClose);
    // The bottom banner.
    static void showBanner();
    static void clearBanner();
};

}  // namespace lexiquill
