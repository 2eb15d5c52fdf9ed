#pragma once
// The scroller's moving container. It remembers the sign of its last move on each axis and
// calls back after every write of y (and x), an unchanged one included, so that the scroller
// sees every move: its own, a tween's (by property name) and the drag's.
#include <cstdint>
#include <functional>

#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class ScrollList : public platform::Sprite, public IDestroyable {
public:
    using Callback = std::function<void()>;

    explicit ScrollList(platform::MakeKey makeKey, Callback updateY = {}, Callback updateX = {})
        : platform::Sprite(makeKey), m_updateY(std::move(updateY)), m_updateX(std::move(updateX)) {}

    void setY(double value) override;
    void setX(double value) override;
    // +1 when the last write made y or x larger, -1 when smaller, 0 when it kept it.
    int32_t direction() const { return m_direction; }
    // Drops both callbacks.
    void destroy() override;

private:
    static int32_t sign(double from, double to) { return to > from ? 1 : (to < from ? -1 : 0); }

    Callback m_updateY;
    Callback m_updateX;
    int32_t m_direction = 0;
};

}  // namespace pimora
