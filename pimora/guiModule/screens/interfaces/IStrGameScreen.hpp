#pragma once
// The GPU layer's screen contract, the twin of IGameScreen.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class IStrGameScreen {
public:
    virtual ~IStrGameScreen() = default;
    virtual void init() = 0;
    virtual void reset() = 0;
    virtual void clear() = 0;
    virtual void destroy() = 0;
    virtual const platform::String& type() const = 0;
    virtual IStrTransitionPtr transition() const = 0;
};

}  // namespace pimora
