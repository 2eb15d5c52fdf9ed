#pragma once
// A fixed motion that brings a display object into view (In) or takes it out of view (Out).
// Both return at once; the motion runs on display frames. Transitions hold no state, so one
// object serves any number of calls, overlapping ones included.
#include <functional>
#include <memory>

namespace platform {
class DisplayObject;
}

namespace pimora {

class ITransition {
public:
    virtual ~ITransition() = default;
    // Start state, visible, then to the rest state over `seconds`; then onComplete (may be empty).
    virtual void In(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
                    std::function<void()> onComplete) = 0;
    // From the rest state out of view over `seconds`; then onComplete when it is set.
    virtual void Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds,
                     std::function<void()> onComplete) = 0;
};

using ITransitionPtr = std::shared_ptr<ITransition>;

}  // namespace pimora
