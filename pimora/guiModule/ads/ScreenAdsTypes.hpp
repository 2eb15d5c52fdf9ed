#pragma once
// The two kinds of screen ad.
namespace pimora {

class ScreenAdsTypes {
public:
    ScreenAdsTypes() = delete;

    // Shown while the screen is shown.
    static constexpr const char16_t* BANNER = u"banner_ScreenAdsTypes";
    // Played when the screen is left, before the next screen is built.
    static constexpr const char16_t* INTERSTITIAL = u"interstitial_ScreenAdsTypes";
};

}  // namespace pimora
