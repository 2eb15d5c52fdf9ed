/*
 * Touches flow through onTouch, which stores the pointer position and turns the phase into events
 * that send dispatches. Dragging runs on a separate path: startDrag fixes an offset and registers
 * onStageMove, which moves the object on each stage move until stopDrag. The two paths share no
 * state, so an object can be dragged with its mouse events off.
 */
#include "pimora/guiModule/gpu/StrInteractiveObject.hpp"

#include <algorithm>

#include "pimora/guiModule/gpu/events/MouseEventStr.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/TouchEvent.hpp"
#include "platform/gpu/TouchPhase.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrInteractiveObject, u"guiModule.gpu::StrInteractiveObject", &StrObserver::staticClassInfo())

namespace g = platform::gpu;

void StrInteractiveObject::postConstruct() {
    StrObserver::postConstruct();
    // The flag m_mouseEvents starts false, so a false start value returns at once and only true
    // adds the touch listener.
    setEnableMouseEvents(m_enableMouseAtStart);
}

void StrInteractiveObject::setEnableMouseEvents(bool value) {
    if (value == m_mouseEvents) return;
    m_mouseEvents = value;
    // Removal uses a newly bound handler, so it relies on two binds of the same object and method
    // comparing equal.
    const platform::Listener handler = platform::bind(this, &StrInteractiveObject::onTouch);
    if (value)
        platform::gpu::Sprite::addEventListener(g::TouchEvent::TOUCH, handler);
    else
        platform::gpu::Sprite::removeEventListener(g::TouchEvent::TOUCH, handler);
}

void StrInteractiveObject::onTouch(platform::Event& e) {
    const auto touch = static_cast<g::TouchEvent&>(e).getTouch(*this);
    if (!touch) {
        m_clickStarted = false;
        m_hoverStarted = false;
        // The stored pointer position is left alone, so mouseX and mouseY still give the last
        // place touched.
        send(MouseEventStr::MOUSE_OUT, false);
        return;
    }
    const platform::Point local = touch->getLocation(this);
    m_pointerX = local.x;
    m_pointerY = local.y;
    const platform::String& phase = touch->phase();
    if (phase == g::TouchPhase::MOVED) {
        send(MouseEventStr::MOUSE_MOVE, true);
    } else if (phase == g::TouchPhase::BEGAN) {
        send(MouseEventStr::MOUSE_DOWN, true);
        m_clickStarted = true;
    } else if (phase == g::TouchPhase::ENDED) {
        send(MouseEventStr::MOUSE_UP, true);
        if (m_clickStarted) send(MouseEventStr::CLICK, true);
    } else if (phase == g::TouchPhase::HOVER) {
        send(MouseEventStr::MOUSE_HOVER, true);
    }
}

void StrInteractiveObject::send(platform::StringView type, bool withLocation) {
    // Without a listener no event object is built, which matters for moves and hovers that arrive
    // in quick succession.
    if (!hasEventListener(type)) return;
    std::optional<platform::Point> at;
    if (withLocation) at = platform::Point(m_pointerX, m_pointerY);
    dispatchEvent(std::make_shared<MouseEventStr>(platform::String(type), at));
}

void StrInteractiveObject::startDrag(bool, std::optional<platform::Rectangle> bounds) {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    // Without a stage the offsets become NaN, which onStageMove detects on the first move.
    const double px = stage ? stage->pointerX() : NAN;
    const double py = stage ? stage->pointerY() : NAN;
    m_dragOffsetX = x() - px;
    m_dragOffsetY = y() - py;
    m_dragBounds = bounds;
    // A second call during a drag renews the offset and bounds but does not register the handler
    // again.
    if (!m_dragging) StageEventsManager::registerStageMove(platform::bind(this, &StrInteractiveObject::onStageMove));
    m_dragging = true;
}

void StrInteractiveObject::onStageMove(platform::Event&) {
    if (std::isnan(m_dragOffsetX) || std::isnan(m_dragOffsetY))
        GuiModuleStatus::logger()->exception(u"init position was not initialized, can't start drag!", className());
    const auto& stage = GuiModuleSettings::STAGE_REF();
    if (!stage) return;
    // With the object at x 100 and the pointer at 130 the offset is -30, so a pointer at 180 puts
    // the object at 150.
    double nx = m_dragOffsetX + stage->pointerX();
    double ny = m_dragOffsetY + stage->pointerY();
    if (m_dragBounds) {
        // The clamp needs bounds whose width and height are not negative. If the right edge is
        // 140, a computed 150 becomes 140.
        nx = std::clamp(nx, m_dragBounds->x, m_dragBounds->right());
        ny = std::clamp(ny, m_dragBounds->y, m_dragBounds->bottom());
    }
    setX(nx);
    setY(ny);
}

void StrInteractiveObject::stopDrag() {
    if (!m_dragging) return;
    StageEventsManager::unregisterStageMove(platform::bind(this, &StrInteractiveObject::onStageMove));
    m_dragging = false;
}

void StrInteractiveObject::destroy() {
    StrObserver::destroy();
    setEnableMouseEvents(false);
    stopDrag();
    m_dragBounds.reset();
}

}  // namespace pimora
