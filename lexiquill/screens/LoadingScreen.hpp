#pragma once
// The loading display the screen manager shows (element id "loadingScreen"): the "msgBg" picture
// with "Loading" and animated dots. Each time it comes onto the stage the picture fades in over
// 0.4 s; then the dots advance every 300 ms (".", "..", "...", round again; the counter starts at
// 3 and keeps its value between showings). Leaving the stage cancels the pending dot timer, so
// the dots never run off the stage.
#include <cstdint>
#include <optional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class LoadingScreen : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    static constexpr double FADE_SECONDS = 0.4;
    static constexpr uint32_t DOT_STEP_MS = 300;

    explicit LoadingScreen(platform::MakeKey makeKey);
    void postConstruct() override;

    const pimora::GuiTextQuickPtr& loadingLabel() const { return _text; }
    const pimora::GuiTextQuickPtr& dotsLabel() const { return _dots; }
    const platform::BitmapPtr& picture() const { return _img; }
    int32_t counter() const { return _counter; }
    bool dotTimerPending() const { return _uid.has_value(); }

private:
    void onAdded(platform::Event& e);
    void onRemoved(platform::Event& e);
    void onFadeEnd();
    void startDotTimer();
    void onDotTimer();

    platform::BitmapPtr _img;
    pimora::GuiTextQuickPtr _text;
    pimora::GuiTextQuickPtr _dots;
    pimora::ITransitionPtr _fadeT;
    int32_t _counter = 3;
    std::optional<uint32_t> _uid;
    // Bumped on every removal, so a fade that ends after the display left starts no timer.
    uint32_t _showing = 0;
};

}  // namespace lexiquill
