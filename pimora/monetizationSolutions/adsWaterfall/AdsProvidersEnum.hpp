#pragma once
// The ad networks a waterfall entry can name; there is no provider for LeadBolt.
namespace pimora {

class AdsProvidersEnum {
public:
    AdsProvidersEnum() = delete;
    static constexpr char16_t ADMOB[] = u"AdMob";
    static constexpr char16_t LEADBOLT[] = u"LeadBolt";
    static constexpr char16_t VUNGLE[] = u"Vungle";
    static constexpr char16_t INNERACTIVE[] = u"Inneractive";
};

}  // namespace pimora
