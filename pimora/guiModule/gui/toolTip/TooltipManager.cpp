/*
 * Remembers the carrier of the current tooltip through one weak reference and closes the old one
 * before replacing it. The static placement and removal helpers work on the picture alone and
 * touch no manager state.
 */
#include "pimora/guiModule/gui/toolTip/TooltipManager.hpp"

#include <cmath>

#include "platform/core/ProcessState.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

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

void TooltipManager::placeBeside(platform::DisplayObject& visual, double stageX, double stageY, double margin) {
    // With stageX 50, width 80 and margin 10, left is -40 and is raised to 0 below.
    const double left = std::trunc(stageX - visual.width() - margin);
    const double top = std::trunc(stageY + margin);
    visual.setX(left < 0 ? 0 : left);
    visual.setY(top < 0 ? 0 : top);
}

void TooltipManager::takeOffStage(const std::shared_ptr<platform::DisplayObject>& visual) {
    if (!visual) return;
    platform::DisplayObjectContainer* p = visual->parent();
    // A detached picture may have neither parent nor stage; testing p first keeps two nulls from
    // counting as a match.
    if (p && p == visual->stage()) p->removeChild(visual);
}

}  // namespace pimora
