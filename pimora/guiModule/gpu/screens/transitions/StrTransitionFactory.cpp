/*
 * Maps a transition's name to a new object that plays it, by comparing the text with the
 * TransitionsTypes constants in turn. A null result means no transition, so a caller has to test
 * for it before calling In or Out. Only SKEW ends in an exception.
 */
#include "pimora/guiModule/gpu/screens/transitions/StrTransitionFactory.hpp"

#include "pimora/guiModule/gpu/screens/transitions/BounceDown3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/BounceLeft3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/BounceRight3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/Fade3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepDown3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepLeft3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepRight3D.hpp"
#include "pimora/guiModule/gpu/screens/transitions/SweepUp3D.hpp"
#include "pimora/guiModule/screens/types/TransitionsTypes.hpp"
#include "platform/core/Error.hpp"

namespace pimora {

IStrTransitionPtr StrTransitionFactory::fromName(const std::optional<platform::String>& value) {
    // Tested first because the next line dereferences the optional.
    if (!value) return nullptr;
    const platform::String& name = *value;
    if (name.empty() || name == TransitionsTypes::NONE) return nullptr;
    if (name == TransitionsTypes::FADE) return std::make_shared<Fade3D>();
    if (name == TransitionsTypes::SWEEP_DOWN) return std::make_shared<SweepDown3D>();
    if (name == TransitionsTypes::SWEEP_LEFT) return std::make_shared<SweepLeft3D>();
    if (name == TransitionsTypes::SWEEP_RIGHT) return std::make_shared<SweepRight3D>();
    if (name == TransitionsTypes::SWEEP_UP) return std::make_shared<SweepUp3D>();
    // Thrown rather than answered with null, so that a caller cannot take it for NONE.
    if (name == TransitionsTypes::SKEW)
        throw platform::ArgumentError(
            u"The SKEW transition effect does not exist on the GPU display layer: StrBasicScreen cannot use it");
    if (name == TransitionsTypes::BOUNCE_DOWN) return std::make_shared<BounceDown3D>();
    if (name == TransitionsTypes::BOUNCE_LEFT) return std::make_shared<BounceLeft3D>();
    if (name == TransitionsTypes::BOUNCE_RIGHT) return std::make_shared<BounceRight3D>();
    // A misspelt name ends here and gives the same null as NONE, without an error.
    return nullptr;
}

}  // namespace pimora
