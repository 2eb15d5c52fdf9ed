#pragma once
// Click-versus-drag tests for click handlers. Once started, every press on the stage is
// recorded; IsDragged tells whether the pointer has since travelled strictly more than the
// click limit, IsSideDragged whether it made a horizontal swipe.
#include <cstdint>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Point.hpp"

namespace pimora {

class DraggingParsers {
public:
    static const platform::ClassInfo& staticClassInfo();
    DraggingParsers() = delete;

    // The squared click limit (GuiModuleSettings keeps the plain 23 under the same name).
    // Fixed storage of the process state, reset in place.
    struct Fields {
        uint32_t MOUSE_DELTA_MAX_FOR_CLICK = 529;
        uint32_t MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = 110;
        uint32_t MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = 50;
    };
    static inline platform::ProcessFields<Fields> s_fields;

    static inline uint32_t& MOUSE_DELTA_MAX_FOR_CLICK = s_fields->MOUSE_DELTA_MAX_FOR_CLICK;
    static inline uint32_t& MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = s_fields->MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG;
    static inline uint32_t& MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = s_fields->MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG;

    // What the class keeps for the process, a slot of platform::ProcessState.
    struct Statics {
        std::optional<platform::Point> m_XY0;
        bool m_init = false;
        void endOfSlot() { teardown(); }
    };
    static Statics& statics() { return platform::ProcessState::get<Statics>(); }
    // Stops what the class has running when its slot ends.
    static void teardown();

    // Starts detection with the current settings (nothing when it runs already).
    static void init();
    // False while detection does not run.
    static bool IsDragged();
    // Warns "side dragging not initiated" and answers false while detection does not run.
    static bool IsSideDragged();
    // Stops detection; init can start it again.
    static void disableDraggingDetection();

    static bool running() { return statics().m_init; }
    static const std::optional<platform::Point>& pressPoint() { return statics().m_XY0; }

private:
    static const platform::Listener& pressRecorder();
    static void recordPress(platform::Event& e);
    static bool pointer(platform::Point& out);
};

}  // namespace pimora
