#pragma once
// Comes up from below the stage and leaves upwards.
#include "pimora/guiModule/screens/interfaces/ITransition.hpp"
#include "platform/core/ClassInfo.hpp"

namespace pimora {

class SweepUp : public ITransition {
public:
    static const platform::ClassInfo& staticClassInfo();

    void In(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) override;
    void Out(const std::shared_ptr<platform::DisplayObject>& target, double seconds, std::function<void()> onComplete) override;
};

}  // namespace pimora
