#pragma once
// The SDK's vertical list: a fixed viewport through which a column of display objects is
// dragged, flicked, wheeled or moved by a bound scroll bar. Items stack with a gap above each;
// beyond either end the list follows the pointer at half speed; after a release it glides
// (Strong.easeOut) for a time that grows with the release speed; and only the items in or at
// the edges of the viewport are children of the list container (the window), attached and
// detached one at a time as the list moves. Positions are whole percentages 0..100.
//
// A build first takes every item out of the container, so that items left attached from an
// earlier window never stay behind; scrollToItem keeps a list shorter than its viewport at its
// top instead of pushing it down.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pimora/guiModule/gui/scrollers/GuiBasicScroller.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/list/ScrollList.hpp"
#include "platform/display/Shape.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class GuiScrollBarLogic;
class GuiScrollBarEvent;

class GuiScroller : public GuiBasicScroller {
public:
    PLATFORM_CLASS_INFO
    static constexpr uint32_t NO_VALUE = 0xFFFFFFFFu;
    // Raised on the list container when the pointer leaves the viewport during a drag.
    static constexpr char16_t MOUSE_OUT_OF_BOUNDS[] = u"MouseEvent.MOUSE_OUT_OF_BOUNDS";

    using Compare = std::function<double(const platform::DisplayObjectPtr&, const platform::DisplayObjectPtr&)>;

    // The viewport in pixels. NaN takes the live stage size; with the setting
    // AUTOSCALE_COMPONENTS_DIMENTIONS on, other sizes are design units.
    explicit GuiScroller(platform::MakeKey makeKey, double w = NAN, double h = NAN, const platform::String& id = {});
    void postConstruct() override;

    // Appends an item; it shows after the next build.
    void submitItem(const platform::DisplayObjectPtr& item);
    // Lays the list out, returns it to the top and updates the bound bar.
    void build();
    // Ends a drag, empties the list (destroying the items that can be, when asked) and
    // completes a glide. The list's y and the bar stay as they are.
    void clearList(bool destroy = false);
    // From 1; nothing out of range. The list keeps its relative position.
    void removeItem(int32_t insOrder, bool destroy = true);
    bool removeItemByID(const platform::String& id, bool destroy = true);
    // compareFunction(a, b) < 0 puts a first; then builds.
    void sort(const Compare& compareFunction);
    void pushItemToTop(const platform::DisplayObjectPtr& item);
    // Completes a glide, then brings an attached item to the top of the view (as far as the
    // list reaches). The bar is not moved.
    void scrollToItem(const platform::DisplayObjectPtr& item);
    void redraw();
    void redrawNoReset();
    void resetPosition();
    // A vertical GuiScrollBar beside the viewport (getScaleNum(15) thick when NO_VALUE).
    void autoCreateScrollbar(uint32_t scrollbarWidth = NO_VALUE);
    // Adds the bar at x = width; one bar only (a second logs a fatal line and changes nothing).
    void bindScrollbar(const std::shared_ptr<GuiScrollBarLogic>& scrollbar);
    // Binds without adding, placing or touching the bar.
    void setScrollBar(const std::shared_ptr<GuiScrollBarLogic>& scrollbar);
    void setAlignmentMethod(int32_t value) { m_alignment = value; }
    void setYSpacing(double value) { m_gap = value; }
    bool enableDragScroll() const { return m_dragFlag; }
    void setEnableDragScroll(bool value) { m_dragFlag = value; }
    int32_t numItems() const { return static_cast<int32_t>(m_items.size()); }
    // The viewport height.
    double height() const override;
    // The viewport width plus the bound bar's width, cut to a whole number.
    double width() const override;

    // 0..100 (see the class comment).
    uint32_t relativePosition() const;
    const std::shared_ptr<ScrollList>& list() const { return m_list; }
    const std::shared_ptr<GuiScrollBarLogic>& scrollBar() const { return m_bar; }
    const std::vector<platform::DisplayObjectPtr>& items() const { return m_items; }
    double fullHeight() const { return m_fullHeight; }
    const platform::Rectangle& viewport() const { return m_viewport; }
    // The window: indices of the first and last attached items (-1 when there is none).
    int32_t firstAttached() const { return m_first; }
    int32_t lastAttached() const { return m_last; }
    bool dragging() const { return m_dragging; }

    void destroy() override;

private:
    struct Sample {
        double y = 0;
        uint32_t time = 0;
    };

    double alignedX(const platform::DisplayObject& item) const;
    void layoutAll();
    void drawListRect();
    void enableBarByLength();
    void setRelativePosition(uint32_t position);
    void updateBar();
    platform::Rectangle itemBounds(const platform::DisplayObjectPtr& item) const;
    // The container's y callback: window adjustments until the catch-up ends.
    void onListMoved();
    void adjustWindow();
    void endDrag();
    void listenToBar(const std::shared_ptr<GuiScrollBarLogic>& bar);

    void onPress(platform::MouseEvent& e);
    void onStageMove(platform::Event& e);
    void onRelease(platform::Event& e);
    void onWheel(platform::MouseEvent& e);
    // The same, for a press or a notch on the list itself (between two items).
    void onPressOnList(platform::MouseEvent& e);
    void onWheelOnList(platform::MouseEvent& e);
    void onBarChange(GuiScrollBarEvent& e);

    platform::Rectangle m_viewport;
    std::shared_ptr<ScrollList> m_list;
    std::shared_ptr<platform::Shape> m_mask;
    std::vector<platform::DisplayObjectPtr> m_items;
    double m_gap = 0;
    int32_t m_alignment = 1;
    bool m_dragFlag = true;
    std::shared_ptr<GuiScrollBarLogic> m_bar;
    double m_fullHeight = 0;
    int32_t m_first = -1;
    int32_t m_last = -1;
    Sample m_newer;
    Sample m_older;
    double m_pressOffset = 0;
    double m_overlap = 0;
    bool m_dragging = false;
    bool m_destroyed = false;
    bool m_adjusting = false;
    bool m_adjustAgain = false;
    // An edge whose leaving item was no longer in the container stays put until the next build.
    bool m_topEdgeStopped = false;
    bool m_bottomEdgeStopped = false;
};

using GuiScrollerPtr = std::shared_ptr<GuiScroller>;

}  // namespace pimora
