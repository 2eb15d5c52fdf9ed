#pragma once
// Turns a transition value into a transition: nothing, the empty text and "NONE" give none; a
// transition object is handed back itself; one of the names gives a new object of its class;
// anything else (another name, another case, an object of the other layer) gives none,
// silently. A class of two static operations, despite the leading I.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "pimora/guiModule/screens/transitions/TransitionValue.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class ITransitionFactory {
public:
    static const platform::ClassInfo& staticClassInfo();
    ITransitionFactory() = delete;

    // The display-tree transitions.
    static ITransitionPtr transition(const TransitionValue& value);
    // The GPU layer's transitions; "SKEW" raises an ArgumentError (no skew on that layer).
    static IStrTransitionPtr transition3D(const TransitionValue& value);
};

}  // namespace pimora
