#pragma once
// Click-versus-drag tests for click handlers. Once started, every press on the stage is
// recorded; IsDragged tells whether the pointer has since travelled strictly more than the
// click limit, IsSideDragged whether it made a horizontal swipe.
#include <cstdint>
#include <optional>

#include "platform/core/ClassInfo.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/Point.hpp"

namespace pimora {

class DraggingParsers {
public:
    static const platform::ClassInfo& staticClassInfo();
    DraggingParsers() = delete;

    // The squared click limit (GuiModuleSettings keeps the plain 23 under the same name).
    static inline uint32_t MOUSE_DELTA_MAX_FOR_CLICK = 529;
    static inline uint32_t MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = 110;
    static inline uint32_t MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = 50;

    // Starts detection with the current settings (nothing when it runs already).
    static void init();
    // False while detection does not run.
    static bool IsDragged();
    // Warns "side dragging not initiated" and answers false while detection does not run.
    static bool IsSideDragged();
    // Stops detection; init can start it again.
    static void disableDraggingDetection();

    static bool running() { return m_init; }
    static const std::optional<platform::Point>& pressPoint() { return m_XY0; }

    // Tests only: detection stopped, limits back to their defaults.
    static void resetForTests();

private:
    static const platform::Listener& pressRecorder();
    static void recordPress(platform::Event& e);
    static bool pointer(platform::Point& out);

    static inline std::optional<platform::Point> m_XY0;
    static inline bool m_init = false;
};

}  // namespace pimora
