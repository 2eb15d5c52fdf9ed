#pragma once
#include "pimora/interfaces/IAdvanceable.hpp"

namespace pimora {

// A step with the time it covers, and a say on being dropped when it reports false.
class ITimeManageable : public IAdvanceable {
public:
    // One step of passedTime seconds; false means finished.
    virtual bool advanceTime(double passedTime) = 0;
    // Whether the Animator may drop the object when its step returns false.
    virtual bool autoHandleAnimator() const = 0;
};

}  // namespace pimora
