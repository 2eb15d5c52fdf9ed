#pragma once
// The screen contract the screen manager works with: built once (init), reset on every visit,
// cleared when left for another full screen, destroyed at the end; a type ("SCREEN", "POPUP"
// or "MESSAGE") and a transition, or none.
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class IGameScreen {
public:
    virtual ~IGameScreen() = default;
    virtual void init() = 0;
    virtual void reset() = 0;
    virtual void clear() = 0;
    virtual void destroy() = 0;
    virtual const platform::String& type() const = 0;
    virtual ITransitionPtr transition() const = 0;
};

}  // namespace pimora
