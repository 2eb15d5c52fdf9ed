#pragma once
// Keeps at most one tooltip on the stage: showing one closes the one shown before. The carrier
// is held weakly, so a destroyed element is simply forgotten.
#include <memory>

#include "platform/core/ProcessState.hpp"
#include "pimora/guiModule/gui/interfaces/ITooltip.hpp"
#include "platform/core/ClassInfo.hpp"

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

private:
    friend class platform::ProcessState;
    TooltipManager() = default;
    std::weak_ptr<ITooltip> _currentTooltipCarrier;
};

}  // namespace pimora
