#pragma once
// The script side of the Inneractive ad-network extension, a static interface. Where the
// extension is not on the device it is unsupported and does nothing: no call reaches a
// network and no callback is ever called.
#include <functional>

#include "platform/core/String.hpp"

namespace platform {

class InneractiveExtension {
public:
    InneractiveExtension() = delete;

    using Callback = std::function<void()>;

    static constexpr char16_t EXTENSION_ID[] = u"com.pimora.inneractive";
    // The refresh period of a banner must lie in this range (seconds).
    static constexpr int MIN_REFRESH_SECS = 15;
    static constexpr int MAX_REFRESH_SECS = 300;

    static bool isSupported();
    static void init();
    // alignment: "TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "CENTER_LEFT", "CENTER", "CENTER_RIGHT",
    // "BOTTOM_LEFT", "BOTTOM_CENTER" or "BOTTOM_RIGHT". The refresh is clamped to its range.
    // One of the callbacks follows, later, for each banner request.
    static void displayBanner(const String& adID, const String& alignment, int refreshSecs, Callback onSuccess,
                              Callback onFail);
    static void removeBanner();
    static void fetchInterstitial(const String& adID, Callback onFetched, Callback onFail);
    // Shows the fetched interstitial; onDismiss when it closes, onClick when it is clicked.
    static void showInterstitial(Callback onDismiss, Callback onClick);

};

}  // namespace platform
