#pragma once
// Process-wide constants of screen changes; anyone may change them at run time and they are
// read at the moment of use.
#include <cstdint>

#include "pimora/animationUtils/ease/Cubic.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class ScreensSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    ScreensSettings() = delete;

    // Alpha and colour of the full-stage rectangle behind popups, the loading overlay and the
    // interstitial wait.
    static inline double LOADING_ALPHA = 0.5;
    static inline uint32_t LOADING_FADE_COLOR = 0;
    // Seconds of the In and Out motions of a screen change.
    static inline double TRANSITION_TIME = 0.3;
    // Milliseconds from gotoScreen to the build, and again from the build to the transition.
    static inline int32_t SCREEN_BUILD_DELAY = 200;
    // The ease of the transition motions.
    static inline EaseFunction TRANSITION_EASE = &Cubic::easeInOut;

    // Tests only: every field back to its value above.
    static void resetForTests();
};

}  // namespace pimora
