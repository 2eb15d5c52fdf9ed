#pragma once
#include "platform/core/String.hpp"

namespace pimora {

// What the element registry holds: an object with an ID that can take a fresh automatic one.
class IIdentifiable {
public:
    virtual ~IIdentifiable() = default;
    virtual const platform::String& id() const = 0;
    // Takes a new automatic ID, registers under it and returns it.
    virtual platform::String regenerateID() = 0;
};

}  // namespace pimora
