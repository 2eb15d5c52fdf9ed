#pragma once
// Comes down from above the stage and leaves downwards.
// The GPU layer's twin of SweepDown, on a GPU display object.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class SweepDown3D : public IStrTransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
