#pragma once
// The three kinds of screen. A screen's type picks its layer, whether it enters the history
// and whether its arrival raises the screen-change event.
namespace pimora {

class ScreenType {
public:
    ScreenType() = delete;

    // Over a dimming rectangle on the popup layer; not in the history; no change event.
    static constexpr const char16_t* POPUP = u"POPUP";
    // In place of the current screen on the content layer; kept in the history.
    static constexpr const char16_t* SCREEN = u"SCREEN";
    // On the message layer, over everything but the loading overlay; not in the history.
    static constexpr const char16_t* MESSAGE = u"MESSAGE";
};

}  // namespace pimora
