#pragma once
// The fake cursor: takes over the pointer with the atlas's cursor picture, glides it to a
// target in 2 ms steps (a fiftieth of each distance per step), holds it there for a second and
// gives the pointer back. Without a cursor picture every move is ignored, and so is a move
// while one is under way.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

class MouseMover : public platform::Sprite, public IDestroyable {
    struct Key {};

public:
    static constexpr int NUM_OF_INTERVALS = 50;
    static constexpr double INTERVAL_TIME = 2;
    static constexpr double HOLD_TIME = 1000;

    explicit MouseMover(platform::MakeKey makeKey, Key) : platform::Sprite(makeKey) {}
    ~MouseMover() override;
    static MouseMover& Instance();

    // Takes the cursor picture (TUTORIAL_CURSOR_ASSET in the module's atlas, when there), then
    // calls onComplete.
    void init(const std::function<void()>& onComplete, std::shared_ptr<platform::DisplayObject> attached = nullptr);
    // The object that moves along with the cursor.
    void attachItem(std::shared_ptr<platform::DisplayObject> obj);
    // Glides to the object's centre on the stage.
    void MoveMouse(platform::DisplayObject& obj, const std::function<void()>& onComplete);
    void MoveMouseToPos(int32_t x, int32_t y, const std::function<void()>& onComplete);
    // Forgets the picture, the callback and the attached object. A glide under way ends at once
    // as a hold's end does (pointer shown, picture removed), without the callback; a hold under
    // way still ends in its time.
    void destroy() override;

    bool initialised() const { return m_initialised; }
    bool moving() const { return m_moving; }
    const platform::BitmapPtr& cursor() const { return m_cursor; }

private:
    void begin(int32_t targetX, int32_t targetY, const std::function<void()>& onComplete);
    void step();
    void onStepTimer();
    void endGlide();
    void onHoldEnd();
    void finish(bool callBack);
    void cancelTimer(platform::TimerId& id);

    bool m_initialised = false;
    platform::BitmapPtr m_cursor;
    platform::BitmapPtr m_shown;  // the picture on the layer during a move
    std::function<void()> m_onComplete;
    int32_t m_targetX = 0;
    int32_t m_targetY = 0;
    bool m_towardsLargerX = false;
    bool m_towardsLargerY = false;
    uint32_t m_stepX = 0;
    uint32_t m_stepY = 0;
    bool m_moving = false;
    std::shared_ptr<platform::DisplayObject> m_attached;
    platform::TimerId m_stepTimer = 0;
    platform::TimerId m_holdTimer = 0;
};

}  // namespace pimora
