/*
 * Scrolls a column of items by moving the y of one container behind a fixed mask. Drag, wheel, bar
 * and glide all end in a write of that y, and the container calls back into onListMoved, which
 * attaches and detaches items at the edges of the view. The position arithmetic rests on
 * m_fullHeight, which layoutAll computes, so a change of items, gap or alignment takes effect only
 * after a build or a redraw. The bar drives the list through onBarChange, while the list answers
 * through updateBar, which moves just the thumb, so the two do not set each other off.
 */
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"

#include <algorithm>
#include <cmath>

#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "pimora/animationUtils/ease/Strong.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/gui/interfaces/IIdentifiable.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarEvent.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScrollerAlignmentMethods.hpp"
#include "pimora/guiModule/gui/stageEvents/StageEventsManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiScroller, u"guiModule.gui.scrollers.scroller::GuiScroller",
                           &GuiBasicScroller::staticClassInfo())

namespace {

// A NaN size becomes the stage's current size, or 0 when there is no stage yet; it is returned
// before the scaling step, because the stage is already measured in real pixels.
double viewportSize(double given, bool horizontal) {
    const auto& stage = GuiModuleSettings::STAGE_REF();
    const double stageSize = stage ? (horizontal ? stage->stageWidth() : stage->stageHeight()) : 0;
    if (std::isnan(given)) return stageSize;
    return GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS ? ScalingFactors::getScaleNum(given) : given;
}

// Kept unsigned so that the difference of two readings stays right when the counter wraps past its
// 32-bit end.
uint32_t nowMs() { return static_cast<uint32_t>(platform::getTimer()); }

}  // namespace

GuiScroller::GuiScroller(platform::MakeKey makeKey, double w, double h, const platform::String& id)
    : GuiBasicScroller(makeKey, id), m_viewport(0, 0, viewportSize(w, true), viewportSize(h, false)) {}

void GuiScroller::postConstruct() {
    GuiBasicScroller::postConstruct();
    std::weak_ptr<GuiScroller> weak = sharedAs<GuiScroller>();
    // The list is owned by the scroller and holds this callback, so a strong pointer here would
    // form a cycle that keeps both alive.
    m_list = platform::make<ScrollList>([weak] {
        if (auto self = weak.lock()) self->onListMoved();
    });
    m_mask = platform::make<platform::Shape>();
    // The colour is never seen, since a mask lends only its shape. The mask is a child of the
    // scroller and not of the list, so it stays in place while the list moves under it.
    m_mask->graphics().beginFill(0xFF0033, 1);
    m_mask->graphics().drawRect(0, 0, m_viewport.width, m_viewport.height);
    m_mask->graphics().endFill();
    addChild(m_list);
    addChild(m_mask);
    m_list->setMask(m_mask);
    // In the capture phase, so that a press on any item reaches the scroller before the item.
    m_list->addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::bind(this, &GuiScroller::onPress), true, 0,
                             true);
    m_list->addEventListener(platform::MouseEvent::MOUSE_WHEEL, platform::bind(this, &GuiScroller::onWheel), true, 0,
                             true);
    // Between two items the list itself is under the pointer (its rectangle takes the pointer),
    // and a capture listener never hears its own target: the target phase is heard too.
    m_list->addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::bind(this, &GuiScroller::onPressOnList), false,
                             0, true);
    m_list->addEventListener(platform::MouseEvent::MOUSE_WHEEL, platform::bind(this, &GuiScroller::onWheelOnList),
                             false, 0, true);
}

// --- items and layout

void GuiScroller::submitItem(const platform::DisplayObjectPtr& item) {
    if (item) m_items.push_back(item);
}

// With a viewport 300 wide, an item 100 wide goes to x = 200 when aligned right and to 100 when
// centred. An item wider than the viewport gets a negative x: at 340 wide, -40 or -20.
double GuiScroller::alignedX(const platform::DisplayObject& item) const {
    switch (m_alignment) {
        case static_cast<int32_t>(GuiScrollerAlignmentMethods::ALIGN_TO_RIGHT): return m_viewport.width - item.width();
        case static_cast<int32_t>(GuiScrollerAlignmentMethods::ALIGN_TO_X_CENTER):
            return (m_viewport.width - item.width()) * 0.5;
        default: return 0;
    }
}

// Attaches items from the top until one starts below the viewport, then lays out the whole list
// and returns to y = 0. resetPosition disables the bar, so enableBarByLength has to come after it,
// and both need the m_fullHeight that layoutAll sets.
void GuiScroller::build() {
    if (m_items.empty()) {
        clearList(false);
        if (debugMode()) redrawDebug();
        return;
    }
    m_topEdgeStopped = m_bottomEdgeStopped = false;
    // Items attached by an earlier window leave first, so that only the new window is there.
    m_list->removeChildren();
    const int32_t n = numItems();
    m_first = 0;
    m_last = n - 1;
    double previousBottom = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto& item = m_items[i];
        item->setX(0);
        item->setX(alignedX(*item));
        const double y = previousBottom + m_gap;
        item->setY(y);
        m_list->addChild(item);
        previousBottom = item->getBounds(m_list.get()).bottom();
        // The item that crosses the edge is still attached and becomes m_last. With a viewport of
        // 300, items 100 high and a gap of 10, the tops are 10, 120, 230 and 340, so m_last is 3;
        // the write of y in resetPosition then runs adjustWindow, which takes that item off again.
        if (y > m_viewport.height) {
            m_last = i;
            break;
        }
    }
    layoutAll();
    drawListRect();
    resetPosition();
    enableBarByLength();
    if (debugMode()) redrawDebug();
    if (m_bar) m_bar->setHeightScale(m_viewport.height / m_fullHeight);
}

// Places detached items too, because itemBounds relies on their y to decide when they come into
// view. The gap counts above each item and not below the last: three items 100 high with a gap of
// 10 stand at 10, 120 and 230, and the full height is 330.
void GuiScroller::layoutAll() {
    m_fullHeight = 0;
    for (const auto& item : m_items) {
        item->setY(m_fullHeight + m_gap);
        item->setX(alignedX(*item));
        m_fullHeight += item->height() + m_gap;
    }
}

void GuiScroller::drawListRect() {
    // It gives the container the list's full height, and, filled but fully transparent, takes the
    // pointer in the gaps between the items, so that a press or a notch there moves the list too.
    auto& g = m_list->graphics();
    // The old rectangle must go first; after the list gets shorter it would otherwise keep the
    // container at its former height, which scrollToItem reads.
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, m_viewport.width, m_fullHeight);
    g.endFill();
}

void GuiScroller::enableBarByLength() {
    // A list exactly as high as the viewport still enables the bar; only a shorter one disables
    // it.
    if (m_bar) m_bar->setEnable(!(m_viewport.height - m_fullHeight > 0));
}

void GuiScroller::redraw() {
    layoutAll();
    onListMoved();
    drawListRect();
    resetPosition();
    enableBarByLength();
}

// Keeps the current y, so the window is adjusted from where the list stands. The layout comes
// first, since onListMoved measures the items at their new places.
void GuiScroller::redrawNoReset() {
    layoutAll();
    onListMoved();
    drawListRect();
    enableBarByLength();
}

void GuiScroller::resetPosition() {
    m_list->setY(0);
    if (m_bar) {
        m_bar->setCurrentVisualPosition(0);
        m_bar->setEnable(false);
    }
}

// The items and the window indices are cleared before the glide is completed: the final write of y
// still calls onListMoved, and adjustWindow then returns at once instead of attaching items again.
void GuiScroller::clearList(bool destroy) {
    endDrag();
    while (!m_items.empty()) {
        // This copy keeps the item alive after pop_back, so destroy can still be called on it.
        const platform::DisplayObjectPtr item = m_items.back();
        m_items.pop_back();
        if (destroy) {
            if (auto* d = dynamic_cast<IDestroyable*>(item.get())) d->destroy();
        }
    }
    m_first = m_last = -1;
    if (m_list) {
        m_list->removeChildren();
        TweenFactory::removeTweensOf(m_list.get(), true);
    }
}

void GuiScroller::removeItem(int32_t insOrder, bool destroy) {
    if (insOrder < 1 || insOrder > numItems()) return;
    const platform::DisplayObjectPtr item = m_items[insOrder - 1];
    m_items.erase(m_items.begin() + (insOrder - 1));
    if (item->parent() == m_list.get()) m_list->removeChild(item);
    if (destroy) {
        if (auto* d = dynamic_cast<IDestroyable*>(item.get())) d->destroy();
    }
    // Read before build, while m_fullHeight still describes the old layout. With a viewport of 300
    // and a height of 900, y = -150 is 25 percent; once an item of 100 is gone the range is 500,
    // and 25 percent puts the list at -125.
    const uint32_t position = relativePosition();
    build();
    if (m_bar) m_bar->setCurrentPosition(position);
    // Needed besides the bar call, because there may be no bar, and a disabled or unchanged one
    // raises no event to move the list.
    setRelativePosition(position);
}

bool GuiScroller::removeItemByID(const platform::String& id, bool destroy) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const auto* identified = dynamic_cast<const IIdentifiable*>(m_items[i].get());
        if (identified && identified->id() == id) {
            // removeItem counts from 1 and changes m_items, so the loop ends here; of several
            // items with the same id only the first goes.
            removeItem(static_cast<int32_t>(i + 1), destroy);
            return true;
        }
    }
    return false;
}

// Items that compare as equal keep their present order. compareFunction must be consistent, as
// std::stable_sort requires a strict weak ordering.
void GuiScroller::sort(const Compare& compareFunction) {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const platform::DisplayObjectPtr& a, const platform::DisplayObjectPtr& b) {
                         return compareFunction(a, b) < 0;
                     });
    build();
}

// Changes only which item is drawn in front; the order in m_items and the layout stay the same. A
// detached item is left alone.
void GuiScroller::pushItemToTop(const platform::DisplayObjectPtr& item) {
    if (item && item->parent() == m_list.get()) m_list->setChildIndex(item, m_list->numChildren() - 1);
}

void GuiScroller::scrollToItem(const platform::DisplayObjectPtr& item) {
    // Completing the glide moves the list and can attach or detach items, so the parent is checked
    // only afterwards.
    TweenFactory::removeTweensOf(m_list.get(), true);
    if (!item || item->parent() != m_list.get()) return;
    const double top = item->getBounds(m_list.get()).top();
    // The smaller value stops the list at its lower end. For a list of 900 in a viewport of 300,
    // an item at 200 gives y = -200, while one at 700 gives -600 and so appears below the top of
    // the view.
    const double y = -std::min(m_list->height() - m_viewport.height, top);
    // A list shorter than its viewport stays at its top.
    m_list->setY(std::min(0.0, y));
}

// --- bars

void GuiScroller::listenToBar(const std::shared_ptr<GuiScrollBarLogic>& bar) {
    bar->addEventListener(GuiScrollBarEvent::SCROLL_POSITION_CHANGE, platform::bind(this, &GuiScroller::onBarChange),
                          false, 0, true);
}

void GuiScroller::autoCreateScrollbar(uint32_t scrollbarWidth) {
    if (m_bar) return;
    const double thickness =
        scrollbarWidth == NO_VALUE ? static_cast<double>(ScalingFactors::getScaleNum(15)) : scrollbarWidth;
    auto bar = platform::make<GuiScrollBar>(m_viewport.height, thickness, false);
    m_bar = bar;
    addChild(bar);
    bar->setX(m_viewport.width);
    bar->setY(0);
    listenToBar(bar);
    bar->setCurrentVisualPosition(0);
    // The bar waits disabled until a build or redraw has measured the list.
    bar->setEnable(false);
}

void GuiScroller::bindScrollbar(const std::shared_ptr<GuiScrollBarLogic>& scrollbar) {
    if (!scrollbar) return;
    if (m_bar) {
        GuiModuleStatus::logger()->fatal(u"you can bind only one scrollbar!", className());
        return;
    }
    m_bar = scrollbar;
    addChild(scrollbar);
    scrollbar->setX(width());
    scrollbar->setY(0);
    listenToBar(scrollbar);
    scrollbar->setCurrentVisualPosition(0);
    scrollbar->setEnable(false);
}

// The former bar loses its listener, or it would go on moving this list; it is not destroyed or
// taken off its parent. A null scrollbar leaves the scroller without a bar.
void GuiScroller::setScrollBar(const std::shared_ptr<GuiScrollBarLogic>& scrollbar) {
    if (m_bar && m_bar != scrollbar)
        m_bar->removeEventListener(GuiScrollBarEvent::SCROLL_POSITION_CHANGE,
                                   platform::bind(this, &GuiScroller::onBarChange));
    m_bar = scrollbar;
    if (scrollbar) listenToBar(scrollbar);
}

double GuiScroller::height() const { return m_viewport.height; }

double GuiScroller::width() const {
    const double bar = m_bar ? static_cast<double>(static_cast<uint32_t>(m_bar->width())) : 0;
    return m_viewport.width + bar;
}

// --- positions

uint32_t GuiScroller::relativePosition() const {
    if (!m_list) return 0;
    const double d = m_viewport.height - m_fullHeight;
    if (d >= 0) return 0;
    // The range d is negative when the list is longer than the viewport. With 300 and 900 it is
    // -600, so y = -155 gives 25.83, cut to 25.
    const double p = std::abs(std::trunc(100 * m_list->y() / d));
    return static_cast<uint32_t>(std::min(100.0, p));
}

// The inverse of relativePosition: with d = -600, position 25 gives y = -150. Since positions are
// whole percentages, a round trip can shift the list by up to one percent of its range.
void GuiScroller::setRelativePosition(uint32_t position) {
    if (!m_list) return;
    const double d = m_viewport.height - m_fullHeight;
    if (d > 0) return;
    m_list->setY(std::min<uint32_t>(position, 100) / 100.0 * d);
}

void GuiScroller::updateBar() {
    if (m_bar) m_bar->setCurrentVisualPosition(relativePosition());
}

// --- the window

platform::Rectangle GuiScroller::itemBounds(const platform::DisplayObjectPtr& item) const {
    if (item->parent() == m_list.get()) return item->getBounds(this);
    // A detached item is measured where it would be in the container.
    platform::Matrix m = item->matrix();
    m.translate(m_list->x(), m_list->y());
    return m.transformRect(item->getBounds(item.get()));
}

// adjustWindow may write the list's y, which calls back here. The nested call only asks for
// another pass, so the work runs as a loop and not as a recursion.
void GuiScroller::onListMoved() {
    if (m_adjusting) {
        m_adjustAgain = true;
        return;
    }
    struct Adjusting {
        bool& flag;
        // Clears the flag on the way out even when a pass throws; left set, it would stop all
        // later window changes.
        ~Adjusting() { flag = false; }
    } adjusting{m_adjusting};
    m_adjusting = true;
    // Each pass attaches an item or ends the catch-up, so the items bound it; the bound only
    // guards against items that change size while being measured.
    size_t passes = 0;
    // Ten items allow at most 28 passes.
    const size_t limit = 2 * m_items.size() + 8;
    do {
        m_adjustAgain = false;
        adjustWindow();
    } while (m_adjustAgain && ++passes < limit);
}

// Moves each edge of the window by at most one item: a gap inside the view takes in the next
// neighbour, and an item wholly outside leaves. Item bounds are in the scroller's coordinates, so
// 0 is the top of the view. The indices are checked first because the callback also runs while the
// list is empty.
void GuiScroller::adjustWindow() {
    const int32_t n = numItems();
    if (n == 0 || m_first < 0 || m_last < 0 || m_first >= n || m_last >= n) return;
    const double viewportBottom = std::trunc(m_viewport.height);

    const platform::Rectangle first = itemBounds(m_items[m_first]);
    if (!m_topEdgeStopped) {
        if (first.top() > 0) {
            if (m_first > 0) {
                --m_first;
                m_list->addChild(m_items[m_first]);
                playRoll();
            }
        } else if (first.bottom() < 0) {
            if (m_first + 1 < n) {
                const auto leaving = m_items[m_first];
                // Someone else has taken the item out of the container, so removing it here would
                // be wrong; the edge is frozen, and the rest of this pass is skipped.
                if (leaving->parent() != m_list.get()) {
                    m_topEdgeStopped = true;
                    return;
                }
                ++m_first;
                m_list->removeChild(leaving);
                playRoll();
            }
        }
    }

    const platform::Rectangle last = itemBounds(m_items[m_last]);
    if (!m_bottomEdgeStopped) {
        if (last.top() > viewportBottom) {
            if (m_last > 0) {
                const auto leaving = m_items[m_last];
                if (leaving->parent() != m_list.get()) {
                    m_bottomEdgeStopped = true;
                    return;
                }
                --m_last;
                m_list->removeChild(leaving);
            }
        } else if (last.bottom() < viewportBottom) {
            if (m_last + 1 < n) {
                ++m_last;
                m_list->addChild(m_items[m_last]);
            }
        }
    }

    if (m_first == 0 || m_last == n - 1 || m_list->direction() == 0) return;
    // Catch-up: one more pixel in the same direction adjusts each edge once more.
    if (first.top() > 0 || last.bottom() < m_viewport.height) m_list->setY(m_list->y() + m_list->direction());
}

// --- pointer

void GuiScroller::onPress(platform::MouseEvent&) {
    if (!m_dragFlag) return;
    // The glide has to finish before y is read below, or the samples and the offset would start
    // from a position the list no longer has.
    TweenFactory::removeTweensOf(m_list.get(), true);
    const uint32_t now = nowMs();
    m_newer = m_older = Sample{m_list->y(), now};
    // The distance between pointer and list is held for the whole drag, so the list does not jump:
    // pressed at 120 with y = -80 it is 200, and a pointer at 150 then gives y = -50.
    m_pressOffset = mouseY() - m_list->y();
    m_overlap = std::max(0.0, m_fullHeight - m_viewport.height);
    // Listening on the stage keeps the drag going when the pointer is no longer over the list.
    StageEventsManager::registerStageMove(platform::bind(this, &GuiScroller::onStageMove));
    StageEventsManager::registerStageUp(platform::bind(this, &GuiScroller::onRelease));
    m_list->addEventListener(MOUSE_OUT_OF_BOUNDS, platform::bind(this, &GuiScroller::onRelease), false, 0, true);
    m_dragging = true;
}

void GuiScroller::onStageMove(platform::Event&) {
    if (!m_dragging) return;
    const double p = mouseY() - m_pressOffset;
    // With an overlap of 600, p = 40 gives y = 20 and p = -640 gives -620. At p = -600 both
    // formulas give -600, so the list does not jump where the half speed begins.
    double y = p;
    if (p > 0)
        y = p * 0.5;
    else if (p < -m_overlap)
        y = (p - m_overlap) * 0.5;
    m_list->setY(y);
    const uint32_t now = nowMs();
    // Two samples roll forward, so the release speed is taken over a recent stretch and not over
    // the whole drag or one tiny move.
    if (now - m_older.time > 50) {
        m_older = m_newer;
        m_newer = Sample{m_list->y(), now};
    }
    const double px = mouseX();
    const double py = mouseY();
    // The event runs onRelease, which ends the drag and starts the glide.
    if (py < 0 || py > m_viewport.height || px < 0 || px > m_viewport.width)
        m_list->dispatchEvent(std::make_shared<platform::Event>(MOUSE_OUT_OF_BOUNDS));
    updateBar();
}

// The bindings are made anew here, so removal relies on two bindings of the same object and method
// comparing as equal. It also runs when no drag is on.
void GuiScroller::endDrag() {
    StageEventsManager::unregisterStageMove(platform::bind(this, &GuiScroller::onStageMove));
    StageEventsManager::unregisterStageUp(platform::bind(this, &GuiScroller::onRelease));
    if (m_list) m_list->removeEventListener(MOUSE_OUT_OF_BOUNDS, platform::bind(this, &GuiScroller::onRelease));
    m_dragging = false;
}

void GuiScroller::onRelease(platform::Event&) {
    // After destroy the list pointer is empty, and a late release would read through it.
    if (m_destroyed) return;
    endDrag();
    const uint32_t now = nowMs();
    const double dt = (now - m_older.time) / 1000.0;
    const double y = m_list->y();
    // The time runs up to the release itself, so holding still before letting go lowers the speed.
    // A release in the same millisecond as the sample counts as speed 0 instead of dividing by
    // zero.
    const double v = dt == 0 ? 0 : (y - m_older.y) / dt;
    // A speed of 2100 pixels a second gives 0.5, and 4100 or more gives 1. Below 100 the factor is
    // slightly negative, at most -0.025, which shortens the glide a little.
    const double f = std::min(1.0, (std::abs(v) - 100) / 4000);
    double time = GuiModuleSettings::SCROLLLIST_MAX_TWEEN_TIME * f + GuiModuleSettings::SCROLLLIST_MIN_TWEEN_TIME;
    time = std::trunc(time * 100) / 100;
    double target = 0;
    // The glide covers half the distance the release speed would cover in that time: from y = -100
    // at -1000 pixels a second for 0.8 seconds it aims at -500. The limits also bring back a list
    // dragged past an end. The test keeps the lower limit at or below 0, as std::clamp requires.
    if (!(m_fullHeight < m_viewport.height))
        target = std::trunc(std::clamp(y + time * v * 0.5, m_viewport.height - m_fullHeight, 0.0));
    std::weak_ptr<GuiScroller> weak = sharedAs<GuiScroller>();
    TweenFactory::tweenTo(m_list, time,
                          platform::Value::object({{u"y", platform::Value(target)},
                                                   {u"ease", Ease::of(&Strong::easeOut)},
                                                   {u"onUpdate", platform::Value::function([weak](const auto&) {
                                                        if (auto self = weak.lock()) self->updateBar();
                                                        return platform::Value();
                                                    })}}));
}

void GuiScroller::onWheel(platform::MouseEvent& e) {
    // Signed 64-bit arithmetic lets the result drop below 0 before it is limited. At 25, a delta
    // of 3 gives 22 and a delta of -3 gives 28.
    const int64_t p = std::clamp<int64_t>(int64_t{relativePosition()} - e.delta, 0, 100);
    setRelativePosition(static_cast<uint32_t>(p));
    updateBar();
}

// This listener also hears presses that bubble up from the items, which the capture listener has
// already handled; the phase test keeps them from being handled twice.
void GuiScroller::onPressOnList(platform::MouseEvent& e) {
    if (e.eventPhase() == platform::EventPhase::AtTarget) onPress(e);
}

void GuiScroller::onWheelOnList(platform::MouseEvent& e) {
    if (e.eventPhase() == platform::EventPhase::AtTarget) onWheel(e);
}

void GuiScroller::onBarChange(GuiScrollBarEvent& e) {
    // A glide still running would go on writing y and pull the list away from the position the bar
    // asks for.
    TweenFactory::removeTweensOf(m_list.get(), false);
    setRelativePosition(e.RelativePosition());
}

// --- life cycle

void GuiScroller::destroy() {
    GuiBasicScroller::destroy();
    clearList(false);
    removeChildren();
    if (m_list) {
        // Capture listeners are registered apart from the others, so they must be removed with the
        // same flag.
        m_list->removeEventListener(platform::MouseEvent::MOUSE_DOWN, platform::bind(this, &GuiScroller::onPress), true);
        m_list->removeEventListener(platform::MouseEvent::MOUSE_WHEEL, platform::bind(this, &GuiScroller::onWheel), true);
        m_list->removeEventListener(platform::MouseEvent::MOUSE_DOWN, platform::bind(this, &GuiScroller::onPressOnList));
        m_list->removeEventListener(platform::MouseEvent::MOUSE_WHEEL, platform::bind(this, &GuiScroller::onWheelOnList));
        m_list->destroy();
    }
    if (m_bar) {
        m_bar->removeEventListener(GuiScrollBarEvent::SCROLL_POSITION_CHANGE,
                                   platform::bind(this, &GuiScroller::onBarChange));
        m_bar->destroy();
    }
    m_bar.reset();
    m_list.reset();
    m_mask.reset();
    m_destroyed = true;
}

}  // namespace pimora
