/*
 * Runs a scroll bar whose position goes from 0 to 100, with a thumb on a track and an optional
 * pair of end buttons. Button and track presses go through setCurrentPosition, which moves the
 * thumb and then reports; in a drag the platform moves the thumb and the position is worked out
 * from where it is. Both ways end in changePosition, which stores the value and sends the event.
 * They share m_dragRange, the thumb's free travel, which has to be computed again whenever the
 * thumb or the bar changes size. postConstruct has to run first, and after destroy the calls that
 * need the thumb throw.
 */
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarEvent.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "platform/core/Error.hpp"
#include "platform/events/MouseEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiScrollBarLogic, u"guiModule.gui.scrollers.scrollBar::GuiScrollBarLogic",
                           &GuiElement::staticClassInfo())

GuiScrollBarLogic::GuiScrollBarLogic(platform::MakeKey makeKey, double scrollbarLength, double scrollbarThickness,
                                     Drawer scrollBar, Drawer background, platform::DisplayObjectPtr rightArrow,
                                     platform::DisplayObjectPtr leftArrow, bool isHorizontal,
                                     const platform::String& id, int32_t step)
    : GuiElement(makeKey, id),
      m_length(scrollbarLength),
      m_thickness(scrollbarThickness),
      m_isHorizontal(isHorizontal),
      m_step(step),
      m_thumbDrawer(std::move(scrollBar)),
      m_trackDrawer(std::move(background)),
      m_rightArrow(std::move(rightArrow)),
      m_leftArrow(std::move(leftArrow)) {}

void GuiScrollBarLogic::postConstruct() {
    GuiElement::postConstruct();
    m_thumb = platform::make<platform::Sprite>();
    m_track = platform::make<platform::Sprite>();
    // The end buttons exist only as a pair; with one arrow missing there are none.
    if (m_rightArrow && m_leftArrow) {
        // The bar owns the buttons and they own these callbacks, so a strong pointer here would
        // form a cycle and keep the bar alive.
        std::weak_ptr<GuiScrollBarLogic> weak = sharedAs<GuiScrollBarLogic>();
        m_startNudge = platform::make<GuiButtonWithBackground>(m_leftArrow, [weak] {
            if (auto self = weak.lock()) self->nudge(-self->m_step);
        });
        m_endNudge = platform::make<GuiButtonWithBackground>(m_rightArrow, [weak] {
            if (auto self = weak.lock()) self->nudge(self->m_step);
        });
    }
    draw();
}

void GuiScrollBarLogic::nudge(int32_t delta) {
    if (!m_enabled) return;
    // Signed 64-bit arithmetic keeps a step below zero from wrapping the unsigned position: 3 with
    // a step of -5 gives -2, which is clamped to 0.
    const int64_t target = std::clamp<int64_t>(int64_t{m_position} + delta, 0, 100);
    setCurrentPosition(static_cast<uint32_t>(target));
}

double GuiScrollBarLogic::alongAxis(const platform::DisplayObject& o) const {
    return m_isHorizontal ? o.width() : o.height();
}

double GuiScrollBarLogic::thumbCoordinate() const {
    checkAlive();
    return m_isHorizontal ? m_thumb->x() : m_thumb->y();
}

// destroy resets both sprites, so a late call gets a TypeError here instead of following a null
// pointer.
void GuiScrollBarLogic::checkAlive() const {
    if (!m_thumb || !m_track) throw platform::TypeError(u"GuiScrollBarLogic has been destroyed: it has no thumb");
}

// Rebuilds both drawings for the current length and lays the bar out again. The drawings come
// first, because the drag range and the button places are measured from them.
void GuiScrollBarLogic::draw() {
    checkAlive();
    if (m_trackDrawing && m_trackDrawing->parent() == m_track.get()) m_track->removeChild(m_trackDrawing);
    m_trackDrawing = m_trackDrawer ? m_trackDrawer(m_length) : nullptr;
    if (m_trackDrawing) m_track->addChildAt(m_trackDrawing, 0);

    m_thumb->removeChildren();
    if (m_thumbDrawer) {
        // The thumb is drawn at a fifth of the bar, truncated: 40 for a length of 200.
        // setHeightScale shrinks it from there.
        if (auto drawing = m_thumbDrawer(std::trunc(m_length * 0.2))) m_thumb->addChild(drawing);
    }

    computeDragRange();
    if (m_mouse) listenToPresses(true);

    for (const auto& n : {m_startNudge, m_endNudge})
        if (n) n->setY((m_thickness - n->height()) * 0.5);
    // The track goes in before the thumb and the buttons, so it lies beneath them.
    addChild(m_track);
    addChild(m_thumb);
    if (m_startNudge && m_endNudge) {
        if (m_isHorizontal)
            m_endNudge->setX(m_track->width() - m_endNudge->width());
        else
            m_endNudge->setY(m_track->height() - m_endNudge->height());
        addChild(m_startNudge);
        addChild(m_endNudge);
    }
    m_thumb->setX(m_dragRange.x);
    m_thumb->setY(m_dragRange.y);
}

// The travel is what the thumb and the two buttons leave free. A bar of 200 with a thumb of 40 and
// buttons of 20 starts at 20 and has 200 - (40 + 40) = 120 to move in.
void GuiScrollBarLogic::computeDragRange() {
    checkAlive();
    double nudges = 0;
    double start = 0;
    if (m_startNudge && m_endNudge) {
        nudges = alongAxis(*m_startNudge) + alongAxis(*m_endNudge);
        start = alongAxis(*m_startNudge);
    }
    const double length = m_length - (alongAxis(*m_thumb) + nudges);
    // The range has no extent across the bar, which holds a drag to one axis.
    m_dragRange = m_isHorizontal ? platform::Rectangle(start, 0, length, 0) : platform::Rectangle(0, start, 0, length);
}

// The listeners are bound anew on each call, so removal relies on two binds of the same object and
// method being equal.
void GuiScrollBarLogic::listenToPresses(bool on) {
    const platform::Listener thumbPress = platform::bind(this, &GuiScrollBarLogic::onThumbPress);
    const platform::Listener trackPress = platform::bind(this, &GuiScrollBarLogic::onTrackPress);
    if (on) {
        m_thumb->addEventListener(platform::MouseEvent::MOUSE_DOWN, thumbPress, false, 0, true);
        m_track->addEventListener(platform::MouseEvent::MOUSE_DOWN, trackPress, false, 0, true);
    } else {
        m_thumb->removeEventListener(platform::MouseEvent::MOUSE_DOWN, thumbPress);
        m_track->removeEventListener(platform::MouseEvent::MOUSE_DOWN, trackPress);
    }
}

void GuiScrollBarLogic::moveThumb(uint32_t position) {
    checkAlive();
    const double along = m_isHorizontal ? m_dragRange.x : m_dragRange.y;
    const double length = m_isHorizontal ? m_dragRange.width : m_dragRange.height;
    // The offset is cut to a whole unit: with a start of 20 and a travel of 120, position 33 gives
    // 39.6, so the thumb goes to 20 + 39 = 59.
    const double at = along + std::trunc(position * length / 100);
    if (m_isHorizontal)
        m_thumb->setX(at);
    else
        m_thumb->setY(at);
}

// An unchanged position sends nothing. The new value is stored before the event goes out, so a
// listener that reads the bar already sees it.
void GuiScrollBarLogic::changePosition(uint32_t position) {
    if (position == m_position) return;
    m_position = position;
    if (hasEventListener(GuiScrollBarEvent::SCROLL_POSITION_CHANGE))
        dispatchEvent(std::make_shared<GuiScrollBarEvent>(GuiScrollBarEvent::SCROLL_POSITION_CHANGE, position));
}

void GuiScrollBarLogic::setCurrentPosition(uint32_t value) {
    checkAlive();
    if (!m_enabled) return;
    value = std::min<uint32_t>(value, 100);
    // The thumb is placed even when the position stays the same, which brings it back after
    // setCurrentVisualPosition has moved it elsewhere.
    moveThumb(value);
    changePosition(value);
}

// Moves the thumb alone: m_position keeps its value and no event is sent.
void GuiScrollBarLogic::setCurrentVisualPosition(uint32_t value) {
    checkAlive();
    if (!m_enabled) return;
    moveThumb(std::min<uint32_t>(value, 100));
}

// A disabled bar hides its thumb and dims its buttons, and nudge and the position setters return
// early. There is no alive check, hence the test of the thumb.
void GuiScrollBarLogic::setEnable(bool value) {
    m_enabled = value;
    if (m_thumb) m_thumb->setVisible(value);
    for (const auto& n : {m_startNudge, m_endNudge})
        if (n) n->setAlpha(value ? 1 : 0.5);
}

// Covers presses on the thumb and the track only; the end buttons keep working. draw reads the
// flag to attach the listeners.
void GuiScrollBarLogic::setEnableMouse(bool value) {
    checkAlive();
    if (value == m_mouse) return;
    m_mouse = value;
    listenToPresses(value);
}

void GuiScrollBarLogic::setTotalLength(double value) {
    checkAlive();
    if (value == m_length) return;
    m_length = value;
    draw();
}

void GuiScrollBarLogic::setHeightScale(double precentage) {
    checkAlive();
    // The scale applies to the thumb as drawn, between a fifth and its full size. Without buttons,
    // a thumb of 40 on a bar of 200 at scale 0.5 becomes 20, and the travel grows from 160 to 180.
    const double scale = std::clamp(precentage, 0.2, 1.0);
    if (m_isHorizontal)
        m_thumb->setScaleX(scale);
    else
        m_thumb->setScaleY(scale);
    computeDragRange();
}

// Centres each part across the bar, within the extent of the whole element: a thumb 16 high in a
// bar 20 high goes to y = 2.
void GuiScrollBarLogic::centerAssets() {
    checkAlive();
    if (m_isHorizontal) {
        const double h = height();
        m_thumb->setY((h - m_thumb->height()) * 0.5);
        for (const auto& n : {m_startNudge, m_endNudge})
            if (n) n->setY((h - n->height()) * 0.5);
        m_track->setY((h - m_track->height()) * 0.5);
        // The range follows the thumb's new place, or the next drag would pull it back to the old
        // one.
        m_dragRange.y = m_thumb->y();
    } else {
        const double w = width();
        m_thumb->setX((w - m_thumb->width()) * 0.5);
        for (const auto& n : {m_startNudge, m_endNudge})
            if (n) n->setX((w - n->width()) * 0.5);
        m_track->setX((w - m_track->width()) * 0.5);
        m_dragRange.x = m_thumb->x();
    }
}

// --- thumb drag and paging

void GuiScrollBarLogic::onThumbPress(platform::MouseEvent&) {
    checkAlive();
    // Release and movement are watched on the stage, since the pointer can leave the thumb during
    // a drag.
    StageEventsManager::registerStageUp(platform::bind(this, &GuiScrollBarLogic::onStageUp));
    StageEventsManager::registerStageMove(platform::bind(this, &GuiScrollBarLogic::onStageMove));
    m_dragging = true;
    m_thumb->startDrag(false, m_dragRange);
}

void GuiScrollBarLogic::onStageMove(platform::Event&) {
    const double length = m_isHorizontal ? m_dragRange.width : m_dragRange.height;
    const double offset = m_startNudge && m_endNudge ? m_thickness : 0;
    // Without buttons, a thumb at 40 in a travel of 160 gives position 25. A bar with no travel
    // gives 0 instead of dividing by zero.
    double p = length == 0 ? 0 : std::trunc(100 * (thumbCoordinate() - offset) / length);
    if (std::isnan(p)) p = 0;
    // Clamping comes before the cast, because converting a negative double to an unsigned integer
    // is undefined. changePosition is called directly, so the thumb is not moved to a rounded
    // place under the pointer.
    changePosition(static_cast<uint32_t>(std::clamp(p, 0.0, 100.0)));
}

void GuiScrollBarLogic::stopThumbDrag() {
    StageEventsManager::unregisterStageMove(platform::bind(this, &GuiScrollBarLogic::onStageMove));
    StageEventsManager::unregisterStageUp(platform::bind(this, &GuiScrollBarLogic::onStageUp));
    // destroy also comes here with no drag under way; the flag limits stopDrag to a drag this bar
    // began.
    if (m_dragging && m_thumb) m_thumb->stopDrag();
    m_dragging = false;
}

void GuiScrollBarLogic::onStageUp(platform::Event&) { stopThumbDrag(); }

void GuiScrollBarLogic::onTrackPress(platform::MouseEvent&) {
    checkAlive();
    // The pointer is read in the thumb's own coordinates, so a negative value lies before the
    // thumb and one beyond its size lies after it; in between nothing happens.
    const double local = m_isHorizontal ? m_thumb->mouseX() : m_thumb->mouseY();
    // A page is six steps: with a step of 5, position 80 goes to 100, not 110, and 20 goes to 0.
    const int64_t page = int64_t{6} * m_step;
    if (local < 0)
        setCurrentPosition(static_cast<uint32_t>(std::max<int64_t>(int64_t{m_position} - page, 0)));
    else if (local > alongAxis(*m_thumb))
        setCurrentPosition(static_cast<uint32_t>(std::min<int64_t>(int64_t{m_position} + page, 100)));
}

void GuiScrollBarLogic::destroy() {
    GuiElement::destroy();
    // Ending the drag and removing the listeners both need the sprites, so they come before the
    // resets below.
    stopThumbDrag();
    if (m_thumb && m_track) listenToPresses(false);
    for (const auto& n : {m_startNudge, m_endNudge})
        if (n) n->destroy();
    removeChildren();
    m_thumb.reset();
    m_track.reset();
    m_trackDrawing.reset();
    m_startNudge.reset();
    m_endNudge.reset();
    m_thumbDrawer = nullptr;
    m_trackDrawer = nullptr;
}

}  // namespace pimora
