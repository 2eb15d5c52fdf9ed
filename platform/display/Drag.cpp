/*
 * Moves one sprite at a time with the pointer, from a single process-wide record that start fills,
 * stop clears and place reads. Stage points are converted to the parent's space anew on each move,
 * so a parent that moves or scales during the drag is taken into account.
 */
#include "platform/display/Drag.hpp"
#include "platform/core/ProcessState.hpp"

#include <algorithm>
#include <memory>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

struct State {
    // Does not keep the sprite alive; once it is destroyed, lock gives null and follow does
    // nothing.
    std::weak_ptr<Sprite> sprite;
    double offsetX = 0;
    double offsetY = 0;
    std::optional<Rectangle> bounds;
};

State& state() {
    return ProcessState::get<State>();
}

// A stage point in the space the sprite's x and y are in.
Point toParent(const Sprite& sprite, double stageX, double stageY) {
    if (const DisplayObjectContainer* parent = sprite.parent()) return parent->globalToLocal(Point(stageX, stageY));
    return Point(stageX, stageY);
}

Point pointerOf(const Sprite& sprite) {
    if (const Stage* stage = sprite.stage()) return Point(stage->pointerX(), stage->pointerY());
    return Stage::lastPointer();
}

void place(Sprite& sprite, double stageX, double stageY) {
    const State& s = state();
    const Point p = toParent(sprite, stageX, stageY);
    double x = p.x + s.offsetX;
    double y = p.y + s.offsetY;
    if (s.bounds) {
        // A rectangle of negative size spans the same range the other way.
        const double l = std::min(s.bounds->left(), s.bounds->right());
        const double r = std::max(s.bounds->left(), s.bounds->right());
        const double t = std::min(s.bounds->top(), s.bounds->bottom());
        const double b = std::max(s.bounds->top(), s.bounds->bottom());
        x = std::clamp(x, l, r);
        y = std::clamp(y, t, b);
    }
    if (x != sprite.x()) sprite.setX(x);
    if (y != sprite.y()) sprite.setY(y);
}

}  // namespace

void Drag::start(Sprite& sprite, bool lockCenter, const std::optional<Rectangle>& bounds) {
    State& s = state();
    // Clears the previous drag's offsets, which must stay 0 when lockCenter is set.
    s = State{};
    s.sprite = std::dynamic_pointer_cast<Sprite>(sprite.shared_from_this());
    s.bounds = bounds;
    const Point pointer = pointerOf(sprite);
    if (!lockCenter) {
        const Point p = toParent(sprite, pointer.x, pointer.y);
        // With the sprite at x 100 and the pointer at 130 the offset is -30, so a pointer at 150
        // puts the sprite at 120.
        s.offsetX = sprite.x() - p.x;
        s.offsetY = sprite.y() - p.y;
    }
    // Comes last, because place reads the offsets and bounds from the record.
    place(sprite, pointer.x, pointer.y);
}

void Drag::stop() { state() = State{}; }

Sprite* Drag::dragged() { return state().sprite.lock().get(); }

void Drag::follow(const Stage& stage, double stageX, double stageY) {
    auto sprite = state().sprite.lock();
    if (!sprite || sprite->stage() != &stage) return;
    place(*sprite, stageX, stageY);
}

}  // namespace platform
