#include "pimora/guiModule/gui/toolTip/TooltipManager.hpp"
#include "platform/core/ProcessState.hpp"

namespace pimora {

const platform::ClassInfo& TooltipManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.toolTip::TooltipManager");
    return info;
}

TooltipManager& TooltipManager::Instance() {
    return platform::ProcessState::get<TooltipManager>();
}

void TooltipManager::submitCurrentTooltip(const std::shared_ptr<ITooltip>& tooltipCattier) {
    if (auto current = _currentTooltipCarrier.lock()) current->closeTooltip();
    _currentTooltipCarrier = tooltipCattier;
}

void TooltipManager::closeTooltips() {
    if (auto current = _currentTooltipCarrier.lock()) current->closeTooltip();
}

}  // namespace pimora
