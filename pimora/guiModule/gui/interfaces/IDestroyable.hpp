#pragma once

namespace pimora {

// Releases what the object holds (listeners, children, registry entries, timers). It never
// takes the object out of its parent: the caller does that.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace pimora
