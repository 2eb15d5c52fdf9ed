#pragma once
// The banner positions ShowBanner accepts. The three "RIght" words are spelt with a capital I,
// and the providers match them exactly.
namespace pimora {

class BannerAlignmentEnum {
public:
    BannerAlignmentEnum() = delete;
    static constexpr char16_t ALIGN_TOP_LEFT[] = u"TopLeft";
    static constexpr char16_t ALIGN_TOP_CENTER[] = u"TopCenter";
    static constexpr char16_t ALIGN_TOP_RIGHT[] = u"TopRIght";
    static constexpr char16_t ALIGN_CENTER_LEFT[] = u"CenterLeft";
    static constexpr char16_t ALIGN_CENTER[] = u"Center";
    static constexpr char16_t ALIGN_CENTER_RIGHT[] = u"CenterRIght";
    static constexpr char16_t ALIGN_BOTTOM_LEFT[] = u"BottomLeft";
    static constexpr char16_t ALIGN_BOTTOM_CENTER[] = u"BottomCenter";
    static constexpr char16_t ALIGN_BOTTOM_RIGHT[] = u"BottomRIght";
};

}  // namespace pimora
