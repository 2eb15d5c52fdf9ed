#pragma once
// The transition names. Each text equals its constant's name and is compared exactly, case
// included.
namespace pimora {

class TransitionsTypes {
public:
    TransitionsTypes() = delete;

    static constexpr const char16_t* FADE = u"FADE";
    static constexpr const char16_t* SWEEP_DOWN = u"SWEEP_DOWN";
    static constexpr const char16_t* SWEEP_LEFT = u"SWEEP_LEFT";
    static constexpr const char16_t* SWEEP_RIGHT = u"SWEEP_RIGHT";
    static constexpr const char16_t* SWEEP_UP = u"SWEEP_UP";
    static constexpr const char16_t* SKEW = u"SKEW";
    static constexpr const char16_t* BOUNCE_DOWN = u"BOUNCE_DOWN";
    static constexpr const char16_t* BOUNCE_LEFT = u"BOUNCE_LEFT";
    static constexpr const char16_t* BOUNCE_RIGHT = u"BOUNCE_RIGHT";
    // No transition.
    static constexpr const char16_t* NONE = u"NONE";
};

}  // namespace pimora
