#pragma once
// Process-wide constants of screen changes; anyone may change them at run time and they are
// read at the moment of use.
#include <cstdint>

#include "pimora/animationUtils/ease/Cubic.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

class ScreensSettings {
public:
    static const platform::ClassInfo& staticClassInfo();
    ScreensSettings() = delete;

    // Fixed storage of the process state, reset in place.
    struct Fields {
        // Alpha and colour of the full-stage rectangle behind popups, the loading overlay and
        // the interstitial wait.
        double LOADING_ALPHA = 0.5;
        uint32_t LOADING_FADE_COLOR = 0;
        // Seconds of the In and Out motions of a screen change.
        double TRANSITION_TIME = 0.3;
        // Milliseconds from gotoScreen to the build, and again from the build to the transition.
        int32_t SCREEN_BUILD_DELAY = 200;
        // The ease of the transition motions.
        EaseFunction TRANSITION_EASE = &Cubic::easeInOut;
    };
    static inline platform::ProcessFields<Fields> s_fields;

    static inline double& LOADING_ALPHA = s_fields->LOADING_ALPHA;
    static inline uint32_t& LOADING_FADE_COLOR = s_fields->LOADING_FADE_COLOR;
    static inline double& TRANSITION_TIME = s_fields->TRANSITION_TIME;
    static inline int32_t& SCREEN_BUILD_DELAY = s_fields->SCREEN_BUILD_DELAY;
    static inline EaseFunction& TRANSITION_EASE = s_fields->TRANSITION_EASE;
};

}  // namespace pimora
