#pragma once
// Sprite dragging (Sprite::startDrag / stopDrag): one sprite at a time follows the pointer,
// in its parent's space, kept inside the bounds rectangle when one is given. The stage's input
// moves it on every pointer move. Process-wide, as the runtime had it.
#include <optional>

#include "platform/geom/Rectangle.hpp"

namespace platform {

class Sprite;
class Stage;

class Drag {
public:
    // Starts dragging `sprite`, ending any other drag. With lockCenter its registration point
    // goes to the pointer; otherwise the offset between them at the start is kept. The sprite
    // moves at once (into the bounds, when it is outside them).
    static void start(Sprite& sprite, bool lockCenter, const std::optional<Rectangle>& bounds);
    // Ends the drag, whichever sprite it moves (Sprite::stopDrag ends only its own).
    static void stop();
    // The sprite being dragged, if any is still alive.
    static Sprite* dragged();
    // The pointer of `stage` moved to a stage point: the dragged sprite follows when it is on
    // that stage.
    static void follow(const Stage& stage, double stageX, double stageY);
};

}  // namespace platform
