#pragma once
// A scroll bar over a position from 0 to 100: a track and a thumb drawn by functions the caller
// supplies, optional nudge buttons at both ends (a step each), a thumb that can be dragged, a
// track press that pages by six steps, and a thumb scale along the bar. A change of the
// position raises GuiScrollBarEvent, only when the value changed and someone listens.
#include <cstdint>
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace pimora {

class GuiButtonWithBackground;

class GuiScrollBarLogic : public GuiElement {
public:
    PLATFORM_CLASS_INFO

    // Draws a part of the bar for a length in pixels.
    using Drawer = std::function<platform::DisplayObjectPtr(double length)>;

    // The nudges exist only when both arrows are given: the left (or top) one lowers the
    // position by a step, the right (or bottom) one raises it.
    GuiScrollBarLogic(platform::MakeKey makeKey, double scrollbarLength, double scrollbarThickness, Drawer scrollBar,
                      Drawer background, platform::DisplayObjectPtr rightArrow = nullptr,
                      platform::DisplayObjectPtr leftArrow = nullptr, bool isHorizontal = true,
                      const platform::String& id = {}, int32_t step = 5);
    void postConstruct() override;

    // While enabled: limited to 100, moves the thumb there, and raises the change event when
    // the position changed (and someone listens). Ignored while disabled.
    void setCurrentPosition(uint32_t value);
    // The thumb only: no event, the stored position unchanged.
    void setCurrentVisualPosition(uint32_t value);
    uint32_t currentPosition() const { return m_position; }
    bool enable() const { return m_enabled; }
    // Shows or hides the thumb; the nudges are dimmed while disabled.
    void setEnable(bool value);
    bool enableMouse() const { return m_mouse; }
    // Whether the thumb and the track react to the pointer (the nudges always do).
    void setEnableMouse(bool value);
    // A new length draws the bar again (the thumb goes to the start of its range).
    void setTotalLength(double value);
    double sc_width() const { return m_length; }
    void setSc_width(double value) { m_length = value; }
    // The thumb's scale along the bar, limited to 0.2..1.
    void setHeightScale(double precentage);

    bool isHorizontal() const { return m_isHorizontal; }
    double thickness() const { return m_thickness; }
    int32_t step() const { return m_step; }
    const platform::SpritePtr& thumb() const { return m_thumb; }
    const platform::SpritePtr& track() const { return m_track; }
    const platform::Rectangle& dragRange() const { return m_dragRange; }
    const std::shared_ptr<GuiButtonWithBackground>& startNudge() const { return m_startNudge; }
    const std::shared_ptr<GuiButtonWithBackground>& endNudge() const { return m_endNudge; }

    // Afterwards every setter and centring throws TypeError.
    void destroy() override;

protected:
    // Centres the thumb, the nudges and the track across the axis.
    void centerAssets();

private:
    // TypeError once destroyed: the thumb and the track are gone.
    void checkAlive() const;
    void draw();
    void computeDragRange();
    double alongAxis(const platform::DisplayObject& o) const;
    double thumbCoordinate() const;
    void moveThumb(uint32_t position);
    void changePosition(uint32_t position);
    void listenToPresses(bool on);
    void onThumbPress(platform::MouseEvent& e);
    void onTrackPress(platform::MouseEvent& e);
    void onStageMove(platform::Event& e);
    void onStageUp(platform::Event& e);
    void stopThumbDrag();
    void nudge(int32_t delta);

    double m_length;
    double m_thickness;
    bool m_isHorizontal;
    int32_t m_step;
    Drawer m_thumbDrawer;
    Drawer m_trackDrawer;
    platform::DisplayObjectPtr m_rightArrow;
    platform::DisplayObjectPtr m_leftArrow;
    platform::SpritePtr m_thumb;
    platform::SpritePtr m_track;
    platform::DisplayObjectPtr m_trackDrawing;
    platform::Rectangle m_dragRange;
    bool m_enabled = true;
    bool m_mouse = true;
    uint32_t m_position = 0;
    std::shared_ptr<GuiButtonWithBackground> m_startNudge;
    std::shared_ptr<GuiButtonWithBackground> m_endNudge;
    bool m_dragging = false;
};

using GuiScrollBarLogicPtr = std::shared_ptr<GuiScrollBarLogic>;

}  // namespace pimora
