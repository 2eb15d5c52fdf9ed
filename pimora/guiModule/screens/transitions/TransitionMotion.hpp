#pragma once
// The motions the transitions share (display-tree and GPU alike): set a property, show the
// target, and tween the property with an ease and a completion. Not a base class: each
// transition stays a plain implementation of its contract.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/animationUtils/ease/Ease.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/PropertyHost.hpp"

namespace pimora {

class TransitionMotion {
public:
    static const platform::ClassInfo& staticClassInfo();
    TransitionMotion() = delete;

    // The live stage size from GuiModuleSettings.STAGE_REF as 32-bit integers; TypeError
    // before the stage is set.
    static int32_t stageWidth();
    static int32_t stageHeight();

    // property := start, visible := true, then a tween of the property to `end`.
    static void in(const std::shared_ptr<platform::PropertyHost>& target, platform::StringView property, double start,
                   double end, EaseFunction ease, double seconds, std::function<void()> onComplete);
    // property := rest, then a tween to `end`; visibility is left alone.
    static void out(const std::shared_ptr<platform::PropertyHost>& target, platform::StringView property, double rest,
                    double end, EaseFunction ease, double seconds, std::function<void()> onComplete);
    // A tween of the given properties to their end values.
    static void tween(const std::shared_ptr<platform::PropertyHost>& target, double seconds,
                      std::initializer_list<std::pair<platform::StringView, double>> ends, EaseFunction ease,
                      std::function<void()> onComplete);
};

}  // namespace pimora
