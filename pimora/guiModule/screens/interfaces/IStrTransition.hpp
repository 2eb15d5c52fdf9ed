#pragma once
// The GPU layer's twin of ITransition. Its targets are the GPU layer's display objects, reached
// through their properties by name (x, y, alpha, visible), as the tween engine reaches them.
#include <functional>
#include <memory>

#include "platform/core/PropertyHost.hpp"

namespace pimora {

class IStrTransition {
public:
    virtual ~IStrTransition() = default;
    virtual void In(const std::shared_ptr<platform::PropertyHost>& target, double seconds,
                    std::function<void()> onComplete) = 0;
    virtual void Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds,
                     std::function<void()> onComplete) = 0;
};

using IStrTransitionPtr = std::shared_ptr<IStrTransition>;

}  // namespace pimora
