/*
 * Resolves a transition value for either layer. A ready object wins over a name; a name is matched
 * against the known texts, and whatever finds no match ends as a null pointer, which a screen
 * visit treats as no transition. The GPU layer's names are resolved by StrTransitionFactory.
 */
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"

#include "pimora/guiModule/gpu/screens/transitions/StrTransitionFactory.hpp"
#include "pimora/guiModule/screens/transitions/BounceDown.hpp"
#include "pimora/guiModule/screens/transitions/BounceLeft.hpp"
#include "pimora/guiModule/screens/transitions/BounceRight.hpp"
#include "pimora/guiModule/screens/transitions/Fade.hpp"
#include "pimora/guiModule/screens/transitions/Skew.hpp"
#include "pimora/guiModule/screens/transitions/SweepDown.hpp"
#include "pimora/guiModule/screens/transitions/SweepLeft.hpp"
#include "pimora/guiModule/screens/transitions/SweepRight.hpp"
#include "pimora/guiModule/screens/transitions/SweepUp.hpp"
#include "pimora/guiModule/screens/types/TransitionsTypes.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

const platform::ClassInfo& ITransitionFactory::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.screens.transitions::ITransitionFactory");
    return info;
}

ITransitionPtr ITransitionFactory::transition(const TransitionValue& value) {
    // The caller gets the same shared object, not a copy.
    if (value.transition()) return value.transition();
    // Reached with no name when the value is empty, holds a null pointer, a dynamic value that is
    // not text, or only a GPU transition.
    if (!value.name()) return nullptr;
    const platform::String& name = *value.name();
    if (name.empty() || name == TransitionsTypes::NONE) return nullptr;
    // The texts are compared exactly: "FADE" gives a new Fade, while "fade" passes every test and
    // reaches the last return.
    if (name == TransitionsTypes::FADE) return std::make_shared<Fade>();
    if (name == TransitionsTypes::SWEEP_DOWN) return std::make_shared<SweepDown>();
    if (name == TransitionsTypes::SWEEP_LEFT) return std::make_shared<SweepLeft>();
    if (name == TransitionsTypes::SWEEP_RIGHT) return std::make_shared<SweepRight>();
    if (name == TransitionsTypes::SWEEP_UP) return std::make_shared<SweepUp>();
    if (name == TransitionsTypes::SKEW) return std::make_shared<Skew>();
    if (name == TransitionsTypes::BOUNCE_DOWN) return std::make_shared<BounceDown>();
    if (name == TransitionsTypes::BOUNCE_LEFT) return std::make_shared<BounceLeft>();
    if (name == TransitionsTypes::BOUNCE_RIGHT) return std::make_shared<BounceRight>();
    return nullptr;
}

IStrTransitionPtr ITransitionFactory::transition3D(const TransitionValue& value) {
    if (value.strTransition()) return value.strTransition();
    // The name may be absent here, for instance when the value holds only a display-tree
    // transition; it is handed on as an optional.
    return StrTransitionFactory::fromName(value.name());
}

}  // namespace pimora
