#pragma once
// Tilts the target about the x and y axes. In waits `seconds` on a plain runtime timer (never
// cancelled, so a screen change with it lasts twice `seconds`), then swings the target from
// (-35, -15) degrees to flat with the back ease-out; Out swings it away and hides it. The delay
// holds the target weakly: a target gone meanwhile is left alone.
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class Skew : public ITransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    static constexpr double ROTATION_X = -35;
    static constexpr double ROTATION_Y = -15;

    void In(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
            std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
             std::function<void()> onComplete) override;
};

}  // namespace pimora
