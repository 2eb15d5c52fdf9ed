#pragma once
// The ad types of the waterfall, as the service and the providers spell them.
namespace pimora {

class AdTypeEnum {
public:
    AdTypeEnum() = delete;
    static constexpr char16_t BANNER[] = u"Banner";
    static constexpr char16_t INTERSTITIAL[] = u"Interstitial";
    static constexpr char16_t INCENTIVISEDVIDEO[] = u"IncentivisedVideo";
    static constexpr char16_t AUDIOADS[] = u"AudioAds";
};

}  // namespace pimora
