/*
 * Tells a click from a drag by comparing the pointer with the place of the last press. After init
 * a stage listener stores each press in shared static state, and the two queries measure from
 * there on demand, so they answer false before init and after disableDraggingDetection.
 */
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"

#include <cmath>

#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Stage.hpp"

namespace pimora {

const platform::ClassInfo& DraggingParsers::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.stageEvents::DraggingParsers");
    return info;
}

// One shared listener, so that unregistering passes the very one that was registered.
const platform::Listener& DraggingParsers::pressRecorder() {
    static const platform::Listener recorder([](platform::Event& e) { recordPress(e); });
    return recorder;
}

// Without a stage it returns false and leaves out untouched, so recordPress keeps the former
// point.
bool DraggingParsers::pointer(platform::Point& out) {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) return false;
    out = platform::Point(stage->mouseX(), stage->mouseY());
    return true;
}

void DraggingParsers::recordPress(platform::Event&) {
    platform::Point p;
    if (pointer(p)) statics().m_XY0 = p;
}

void DraggingParsers::init() {
    if (statics().m_init) return;
    const uint32_t limit = GuiModuleSettings::MOUSE_DELTA_MAX_FOR_CLICK;
    // Squared once here to match the squared distance in IsDragged: a limit of 10 becomes 100, and
    // a move of 6 by 8 pixels, exactly 100, still counts as a click.
    MOUSE_DELTA_MAX_FOR_CLICK = limit * limit;
    MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = GuiModuleSettings::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG;
    MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG = GuiModuleSettings::MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG;
    statics().m_XY0 = platform::Point(0, 0);
    StageEventsManager::registerStageDown(pressRecorder());
    statics().m_init = true;
}

bool DraggingParsers::IsDragged() {
    if (!statics().m_init || !statics().m_XY0) return false;
    platform::Point p;
    if (!pointer(p)) return false;
    const uint32_t d = platform::Number::toUint32(GeometricTools::DistanceSqure(*statics().m_XY0, p));
    return d > MOUSE_DELTA_MAX_FOR_CLICK;
}

bool DraggingParsers::IsSideDragged() {
    if (!statics().m_init || !statics().m_XY0) {
        GuiModuleStatus::logger()->warn(u"side dragging not initiated", u"DraggingParsers");
        return false;
    }
    platform::Point p;
    if (!pointer(p)) return false;
    // Fractions are cut before the strict comparisons, so with a limit of 10 a move of 10.9 pixels
    // sideways is not yet enough.
    const uint32_t dx = platform::Number::toUint32(std::fabs(statics().m_XY0->x - p.x));
    const uint32_t dy = platform::Number::toUint32(std::fabs(statics().m_XY0->y - p.y));
    return dx > MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG && dy < MOUSE_DELTA_Y_MAX_FOR_SIDE_DRAG;
}

void DraggingParsers::disableDraggingDetection() {
    if (!statics().m_init) return;
    StageEventsManager::unregisterStageDown(pressRecorder());
    statics().m_XY0.reset();
    // Lets a later init read the settings again and register anew.
    statics().m_init = false;
}

void DraggingParsers::teardown() {
    if (statics().m_init) StageEventsManager::unregisterStageDown(pressRecorder());
}

}  // namespace pimora
