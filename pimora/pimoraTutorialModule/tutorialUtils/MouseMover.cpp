/*
 * Slides a picture across the tutorial layer in place of the real pointer, driven by runtime
 * timers. init has to find the picture before a move can start; begin then fixes target, direction
 * and step sizes, and step and onStepTimer take turns until an axis arrives. endGlide snaps to the
 * target and starts the hold, and finish gives the pointer back and calls back. m_moving spans
 * both glide and hold, and m_holdTimer tells the two apart.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/MouseMover.hpp"

#include <cmath>

#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/input/Mouse.hpp"

namespace pimora {

MouseMover& MouseMover::Instance() {
    return *platform::ProcessState::shared<MouseMover>([] { return platform::make<MouseMover>(Key{}); });
}

// The timer callbacks capture this directly, so both have to be cancelled before the object goes.
MouseMover::~MouseMover() {
    cancelTimer(m_stepTimer);
    cancelTimer(m_holdTimer);
}

void MouseMover::cancelTimer(platform::TimerId& id) {
    if (id)
        if (auto* rt = platform::Runtime::existing()) rt->clearTimer(id);
    id = 0;
}

void MouseMover::init(const std::function<void()>& onComplete, std::shared_ptr<platform::DisplayObject> attached) {
    m_onComplete = onComplete;
    m_attached = std::move(attached);
    m_moving = false;
    const platform::String& asset = TutorialSettings::TUTORIAL_CURSOR_ASSET;
    if (!asset.empty() && AssetsManager::hasBitmap(asset, TutorialSettings::TUTORIAL_SPRITE_ATLAS_NAME))
        m_cursor = AssetsManager::getImg(asset, TutorialSettings::TUTORIAL_SPRITE_ATLAS_NAME);
    m_initialised = true;
    if (onComplete) onComplete();
}

void MouseMover::attachItem(std::shared_ptr<platform::DisplayObject> obj) { m_attached = std::move(obj); }

void MouseMover::MoveMouse(platform::DisplayObject& obj, const std::function<void()>& onComplete) {
    // An ignored move also drops onComplete without calling it, so a caller cannot count on the
    // callback.
    if (!m_cursor || m_moving) return;
    begin(int32_t(GeometricTools::getStageX(obj) + std::trunc(obj.width() / 2)),
          int32_t(GeometricTools::getStageY(obj) + std::trunc(obj.height() / 2)), onComplete);
}

void MouseMover::MoveMouseToPos(int32_t x, int32_t y, const std::function<void()>& onComplete) {
    if (!m_cursor || m_moving) return;
    begin(x, y, onComplete);
}

void MouseMover::begin(int32_t targetX, int32_t targetY, const std::function<void()>& onComplete) {
    m_onComplete = onComplete;
    m_moving = true;
    const platform::SpritePtr& layer = TutorialSettings::TutorialLayer();
    m_shown = m_cursor;
    // Starts from the pointer's position, unless an attached object moves the start to its own
    // centre below.
    m_shown->setX(GeometricTools::getStageX(*layer) + layer->mouseX());
    m_shown->setY(GeometricTools::getStageY(*layer) + layer->mouseY());
    layer->addChild(m_shown);
    platform::Mouse::hide();
    if (m_attached) {
        m_shown->setX(GeometricTools::getStageX(*m_attached) + std::trunc(m_attached->width() / 2));
        m_shown->setY(GeometricTools::getStageY(*m_attached) + std::trunc(m_attached->height() / 2));
    }
    m_targetX = targetX;
    m_targetY = targetY;
    m_towardsLargerX = m_targetX > m_shown->x();
    m_towardsLargerY = m_targetY > m_shown->y();
    // Rounds a fiftieth of the distance to the nearest pixel: 130 gives 3, 25 gives 1 and 20 gives
    // 0.
    m_stepX = uint32_t(std::floor(std::abs(m_targetX - m_shown->x()) / NUM_OF_INTERVALS + 0.5));
    m_stepY = uint32_t(std::floor(std::abs(m_targetY - m_shown->y()) / NUM_OF_INTERVALS + 0.5));
    step();
}

void MouseMover::step() {
    const double dx = m_towardsLargerX ? double(m_stepX) : -double(m_stepX);
    const double dy = m_towardsLargerY ? double(m_stepY) : -double(m_stepY);
    m_shown->setX(m_shown->x() + dx);
    m_shown->setY(m_shown->y() + dy);
    if (m_attached) {
        m_attached->setX(m_attached->x() + dx);
        m_attached->setY(m_attached->y() + dy);
    }
    cancelTimer(m_stepTimer);
    m_stepTimer = platform::Runtime::instance().setTimeout(INTERVAL_TIME, [this] {
        m_stepTimer = 0;
        onStepTimer();
    });
}

void MouseMover::onStepTimer() {
    if (!m_shown) return;
    // Both axes have to be short to go on, so the first to arrive ends the glide. With distances
    // 500 and 130 the steps are 10 and 3; after 44 steps x has gone 440 and y 132, and endGlide
    // sets the picture on the exact target.
    const bool shortX = m_towardsLargerX ? m_shown->x() < m_targetX : m_shown->x() > m_targetX;
    const bool shortY = m_towardsLargerY ? m_shown->y() < m_targetY : m_shown->y() > m_targetY;
    // Steps of 0 on both axes would never arrive.
    if (shortX && shortY && (m_stepX || m_stepY))
        step();
    else
        endGlide();
}

void MouseMover::endGlide() {
    cancelTimer(m_stepTimer);
    m_shown->setX(m_targetX);
    m_shown->setY(m_targetY);
    m_holdTimer = platform::Runtime::instance().setTimeout(HOLD_TIME, [this] {
        m_holdTimer = 0;
        onHoldEnd();
    });
}

void MouseMover::onHoldEnd() { finish(true); }

void MouseMover::finish(bool callBack) {
    m_attached.reset();
    platform::Mouse::show();
    m_moving = false;
    if (m_shown) {
        if (auto* p = m_shown->parent()) p->removeChild(m_shown);
        m_shown.reset();
    }
    // The move's state is already reset, so the callback may start the next move; the copy keeps
    // the function alive while begin overwrites m_onComplete.
    const std::function<void()> callback = callBack ? m_onComplete : nullptr;
    if (callback) callback();
}

void MouseMover::destroy() {
    // Has to be read before the fields are cleared. During a hold m_shown still keeps the picture,
    // and onHoldEnd removes it later with an empty callback.
    const bool gliding = m_moving && !m_holdTimer;
    cancelTimer(m_stepTimer);
    m_cursor.reset();
    m_onComplete = nullptr;
    m_attached.reset();
    if (gliding) finish(false);
}

}  // namespace pimora
