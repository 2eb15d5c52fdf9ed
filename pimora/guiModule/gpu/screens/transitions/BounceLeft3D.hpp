#pragma once
// Bounces in from the right edge; leaves to the left with the transition ease.
// The GPU layer's twin of BounceLeft, on a GPU display object.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class BounceLeft3D : public IStrTransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
