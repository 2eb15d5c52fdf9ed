#pragma once
// The GPU layer's transitions by name: nothing, the empty text and "NONE" give none, each of the
// eight names a new object of its class, "SKEW" an ArgumentError (no skew on this layer), any
// other text none. ITransitionFactory.transition3D answers through it.
#include <optional>

#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class StrTransitionFactory {
public:
    StrTransitionFactory() = delete;
    static IStrTransitionPtr fromName(const std::optional<platform::String>& name);
};

}  // namespace pimora
