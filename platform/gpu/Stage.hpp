#pragma once
// The GPU layer's root. start() puts it beneath a display-tree stage (drawn over the stage colour,
// under the display tree, in the same pixel space) and feeds it that stage's pointer input: a
// press is a began touch, a move with the button held a moved one, a release an ended one and a
// move without the button a hover. Hit tests follow the GPU tree alone. Tests inject touches.
#include <memory>

#include "platform/display/Stage.hpp"
#include "platform/gpu/Sprite.hpp"
#include "platform/gpu/Touch.hpp"

namespace platform::gpu {

class Stage : public Sprite {
public:
    using Sprite::Sprite;
    // The root beneath displayStage, made and attached on the first call.
    static std::shared_ptr<Stage> start(platform::Stage& displayStage);
    // The root beneath displayStage, or null when the layer was never started there.
    static std::shared_ptr<Stage> of(const platform::Stage& displayStage);

    int stageWidth() const;
    int stageHeight() const;

    // A touch at a stage point: began and hover go to the object under the point, moved and
    // ended to the object the touch began on (the object under the point without one). A hover that leaves an object tells it with a
    // touch that no longer concerns it.
    void touch(StringView phase, double x, double y);
    // The deepest GPU object under a stage point, or null.
    DisplayObjectPtr hitTest(double x, double y);

    double x() const override { return 0; }
    void setX(double) override {}
    double y() const override { return 0; }
    void setY(double) override {}

private:
    void send(const DisplayObjectPtr& target, const Touch& touch);

    platform::Stage* m_displayStage = nullptr;
    std::weak_ptr<DisplayObject> m_hovered;
    std::weak_ptr<DisplayObject> m_pressed;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform::gpu
