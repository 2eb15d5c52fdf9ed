#pragma once
// Fades in from alpha 0 and out to alpha 0 (the target stays visible).
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class Fade : public ITransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
