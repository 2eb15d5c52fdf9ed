#pragma once
// The words of the tutorial file: visual markers and actions. "Clear" is named here but no
// marker answers to it.
namespace pimora {

class TutorialEnum {
public:
    TutorialEnum() = delete;
    static constexpr const char16_t* ArrowTop = u"ArrowTop";
    static constexpr const char16_t* ArrowRight = u"ArrowRight";
    static constexpr const char16_t* ArrowLeft = u"ArrowLeft";
    static constexpr const char16_t* ArrowBottom = u"ArrowBottom";
    static constexpr const char16_t* OscillatingGlow = u"OscillatingGlow";
    static constexpr const char16_t* MouseMove = u"MouseMove";
    static constexpr const char16_t* Clear = u"Clear";
    static constexpr const char16_t* HighlightRect = u"HighlightRect";
    static constexpr const char16_t* HighlightRound = u"HighlightRound";
    static constexpr const char16_t* Click = u"Click";
    static constexpr const char16_t* null_action = u"null";
    // The action of a section that starts only after the next screen change.
    static constexpr const char16_t* WindowEvent = u"WindowEvent";
};

}  // namespace pimora
