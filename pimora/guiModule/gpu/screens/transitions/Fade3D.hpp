#pragma once
// Fades in from alpha 0 and out to alpha 0 (the target stays visible).
// The GPU layer's twin of Fade, on a GPU display object.
// Always the cubic ease-in-out, whatever ScreensSettings.TRANSITION_EASE says.
#include "pimora/guiModule/screens/interfaces/IStrTransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class Fade3D : public IStrTransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::PropertyHost>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
