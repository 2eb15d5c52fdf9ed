#pragma once
// What happened to an ad, as the providers report it to analytics.
namespace pimora {

class AdActionEnum {
public:
    AdActionEnum() = delete;
    static constexpr char16_t SHOWN[] = u"Shown";
    static constexpr char16_t FAILED[] = u"Failed";
    static constexpr char16_t CLICKED[] = u"Clicked";
};

}  // namespace pimora
