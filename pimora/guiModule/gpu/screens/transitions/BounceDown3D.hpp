#pragma once
// Bounces down from above the stage; leaves downwards with the transition ease.
// The GPU layer's twin of BounceDown, on a GPU display object.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class BounceDown3D : public IStrTransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
