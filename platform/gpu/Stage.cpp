/*
 * Turns the pointer actions of a display stage into touches and sends each as an event to one GPU
 * object. start() attaches the root once and installs the pointer callback, which calls touch().
 * That picks the target from the remembered press or a hit test, updates the pressed and hovered
 * objects, then dispatches through send().
 */
#include "platform/gpu/Stage.hpp"

#include "platform/gpu/TouchEvent.hpp"
#include "platform/gpu/TouchPhase.hpp"

namespace platform::gpu {

StagePtr Stage::start(platform::Stage& displayStage) {
    if (StagePtr existing = of(displayStage)) return existing;
    StagePtr root = make<Stage>();
    root->m_displayStage = &displayStage;
    displayStage.setUnderlay(root);
    // The callback holds the root weakly, so it does not keep the layer alive, and input arriving
    // after the root is gone is ignored.
    std::weak_ptr<Stage> weak = root;
    displayStage.setPointerTap([weak](platform::Stage::PointerAction action, double x, double y, bool held) {
        StagePtr gpu = weak.lock();
        if (!gpu) return;
        switch (action) {
            case platform::Stage::PointerAction::Down: gpu->touch(TouchPhase::BEGAN, x, y); break;
            case platform::Stage::PointerAction::Up: gpu->touch(TouchPhase::ENDED, x, y); break;
            case platform::Stage::PointerAction::Move:
                gpu->touch(held ? TouchPhase::MOVED : TouchPhase::HOVER, x, y);
                break;
        }
    });
    return root;
}

StagePtr Stage::of(const platform::Stage& displayStage) {
    return std::dynamic_pointer_cast<Stage>(displayStage.underlay());
}

int Stage::stageWidth() const { return m_displayStage ? m_displayStage->stageWidth() : 0; }
int Stage::stageHeight() const { return m_displayStage ? m_displayStage->stageHeight() : 0; }

DisplayObjectPtr Stage::hitTest(double x, double y) {
    DisplayObject* hit = objectUnderPoint(Point(x, y), Point(x, y));
    // Landing on the root itself counts as hitting nothing.
    if (!hit || hit == this) return nullptr;
    return hit->sharedAs<DisplayObject>();
}

void Stage::touch(StringView phase, double x, double y) {
    const bool follows = phase == TouchPhase::MOVED || phase == TouchPhase::ENDED;
    DisplayObjectPtr target = follows ? m_pressed.lock() : nullptr;
    if (!target) target = hitTest(x, y);
    // A press on empty space stores null, so later moves fall back to the hit test.
    if (phase == TouchPhase::BEGAN) m_pressed = target;
    if (phase == TouchPhase::ENDED) m_pressed.reset();
    Touch t(String(phase), target, x, y);
    DisplayObjectPtr left = m_hovered.lock();
    if (phase == TouchPhase::HOVER || phase == TouchPhase::BEGAN) m_hovered = target;
    // Going from a container to its own child is no leave: the touch still concerns the container,
    // and the event bubbles to it.
    if (left && left != target && !t.concerns(*left)) send(left, t);
    if (target) send(target, t);
}

void Stage::send(const DisplayObjectPtr& target, const Touch& touch) {
    target->dispatchEvent(std::make_shared<TouchEvent>(std::vector<Touch>{touch}));
}

}  // namespace platform::gpu
