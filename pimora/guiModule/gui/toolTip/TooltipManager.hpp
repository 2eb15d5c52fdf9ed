#pragma once
// Keeps at most one tooltip on the stage: showing one closes the one shown before. The carrier
// is held weakly, so a destroyed element is simply forgotten.
#include <memory>

#include "pimora/guiModule/gui/interfaces/ITooltip.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"

namespace platform {
class DisplayObject;
}

namespace pimora {

class TooltipManager {
public:
    static const platform::ClassInfo& staticClassInfo();
    // The one manager, made on first use.
    static TooltipManager& Instance();

    // Closes the current carrier's tooltip (also when it is the one submitted now), then makes
    // the submitted carrier current.
    void submitCurrentTooltip(const std::shared_ptr<ITooltip>& tooltipCattier);
    // Closes the current carrier's tooltip; the carrier stays current.
    void closeTooltips();

    std::shared_ptr<ITooltip> currentTooltipCarrier() const { return _currentTooltipCarrier.lock(); }

    // Puts a tooltip picture beside a stage point: its right edge `margin` left of the point and
    // its top `margin` below it, in whole pixels, never past the stage's left or top edge.
    static void placeBeside(platform::DisplayObject& visual, double stageX, double stageY, double margin);
    // Takes a tooltip picture off the stage, when it is there.
    static void takeOffStage(const std::shared_ptr<platform::DisplayObject>& visual);

private:
    friend class platform::ProcessState;
    TooltipManager() = default;
    std::weak_ptr<ITooltip> _currentTooltipCarrier;
};

}  // namespace pimora
