#pragma once
// The platforms of waterfall entries.
namespace pimora {

class PlatformTypeEnum {
public:
    PlatformTypeEnum() = delete;
    static constexpr char16_t IOS[] = u"iOS";
    static constexpr char16_t ANDROID[] = u"Android";
};

}  // namespace pimora
