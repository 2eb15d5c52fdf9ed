#include "pimora/guiModule/gui/toolTip/TooltipManager.hpp"

namespace pimora {

const platform::ClassInfo& TooltipManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.toolTip::TooltipManager");
    return info;
}

TooltipManager& TooltipManager::Instance() {
    static TooltipManager instance;
    return instance;
}

void TooltipManager::submitCurrentTooltip(const std::shared_ptr<ITooltip>& tooltipCattier) {
    if (auto current = _currentTooltipCarrier.lock()) current->closeTooltip();
    _currentTooltipCarrier = tooltipCattier;
}

void TooltipManager::closeTooltips() {
    if (auto current = _currentTooltipCarrier.lock()) current->closeTooltip();
}

void TooltipManager::resetForTests() { Instance()._currentTooltipCarrier.reset(); }

}  // namespace pimora
