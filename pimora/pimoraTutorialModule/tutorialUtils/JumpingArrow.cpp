/*
 * Draws an arrow once into a single bitmap and then moves the whole sprite back and forth beside
 * its target. Construction draws, arms the optional life timer and registers with the Animator;
 * the owner then adds the arrow to a layer and calls calcLocation, which sets the resting point
 * that advance swings around. m_side steers the drawing, the placement and the axis of the swing.
 * destroy undoes the registration and the timer and lets go of the target, but leaves the sprite
 * in its parent.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/JumpingArrow.hpp"

#include <cmath>

#include "pimora/animator/Animator.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Shape.hpp"

namespace pimora {

using platform::String;

// side has to be one of the four constants: any other text would be drawn like RIGHT, labelled
// like TOP and placed like LEFT.
JumpingArrow::JumpingArrow(platform::MakeKey makeKey, std::shared_ptr<platform::DisplayObject> obj, double lifeSeconds,
                           const String& side, bool doubleSize, const String& label)
    : platform::Sprite(makeKey),
      m_obj(std::move(obj)),
      m_side(side),
      m_doubleSize(doubleSize),
      m_label(label),
      m_life(lifeSeconds) {}

JumpingArrow::~JumpingArrow() {
    // existing() can give null, so the timer is cleared only while there is a runtime to clear it
    // in.
    if (m_lifeTimer)
        if (auto* rt = platform::Runtime::existing()) rt->clearTimer(m_lifeTimer);
}

void JumpingArrow::postConstruct() {
    platform::Sprite::postConstruct();
    draw();
    if (m_life > 0) {
        // The timer holds a weak pointer, so a pending life does not keep the arrow alive. The id
        // is zeroed before destroy because a timer that has fired needs no clearing.
        std::weak_ptr<JumpingArrow> weak = sharedAs<JumpingArrow>();
        m_lifeTimer = platform::Runtime::instance().setTimeout(m_life * 1000, [weak] {
            if (auto self = weak.lock()) {
                self->m_lifeTimer = 0;
                self->destroy();
            }
        });
    }
    Animator::submitAnimation(sharedAs<JumpingArrow>());
}

String JumpingArrow::parseLocation(const String& visual) {
    if (visual == u"ArrowBottom") return BOTTOM;
    if (visual == u"ArrowLeft") return LEFT;
    if (visual == u"ArrowRight") return RIGHT;
    if (visual == u"ArrowTop") return TOP;
    throw platform::Error(u"unknown arrow location!");
}

void JumpingArrow::draw() {
    const int s = m_doubleSize ? 2 : 1;
    const double W = FULL_WIDTH * s, H = FULL_HEIGHT * s;
    // At single size the head is 41 - 22 = 19 wide, the shaft runs from y 7 to 22, the middle is
    // 15 and the two colours meet at y 14. tip is where the head's upper edge crosses that seam, 2
    // * 19 / 31 rounded to 1; at double size it comes to 2.
    const double head = FULL_WIDTH * s - MIDDLE_WIDTH * s;
    const double shaftTop = std::trunc((FULL_HEIGHT * s - MIDDLE_HEIGHT * s) / 2.0);
    const double middle = std::trunc(FULL_HEIGHT * s / 2.0);
    const double split = std::trunc(FULL_HEIGHT * s / 2.0 - MIDDLE_DISPLACER * s);
    const double shaftBottom = middle + shaftTop;
    const double tip = std::round(2.0 * head / (FULL_HEIGHT * s) * s);

    auto arrow = platform::make<platform::Shape>();
    platform::Graphics& g = arrow->graphics();
    g.beginFill(LIGHT_COLOR, 1);
    g.moveTo(tip, split);
    g.lineTo(head, 0);
    g.lineTo(head, shaftTop);
    g.lineTo(W, shaftTop);
    g.lineTo(W, split);
    g.lineTo(tip, split);
    g.endFill();
    g.beginFill(DARK_COLOR, 1);
    g.moveTo(tip, split);
    g.lineTo(0, middle);
    g.lineTo(head, H);
    g.lineTo(head, shaftBottom);
    g.lineTo(W, shaftBottom);
    g.lineTo(W, split);
    g.lineTo(tip, split);
    g.endFill();
    // The path points left, which suits RIGHT as it is; the other sides are mirrored or turned so
    // that the tip faces the object. The turn sits on the shape, and the plain sprite around it is
    // what gets rasterised.
    if (m_side == LEFT)
        arrow->setScaleX(-1);
    else if (m_side == TOP)
        arrow->setRotation(270);
    else if (m_side == BOTTOM)
        arrow->setRotation(90);
    auto turned = platform::make<platform::Sprite>();
    turned->addChild(arrow);
    platform::BitmapPtr raster = DrawingTools::CreateBitmap(*turned);
    platform::BitmapPtr arrowPicture = raster->bitmapData() ? BitmapTools::trim(*raster->bitmapData()) : raster;

    auto whole = platform::make<platform::Sprite>();
    whole->addChild(arrowPicture);
    if (!m_label.empty()) {
        auto text = platform::make<GuiTextQuick>(m_label, TutorialSettings::TEXT_SIZE, TEXT_COLOR,
                                                 TutorialSettings::TEXT_FONT);
        platform::BitmapPtr labelRaster = DrawingTools::CreateBitmap(*text);
        text->destroy();
        platform::BitmapPtr label =
            labelRaster->bitmapData() ? BitmapTools::trim(*labelRaster->bitmapData()) : labelRaster;
        // The arrow stays at 0 and the label moves around it: for LEFT, a label 40 wide with a
        // scaled gap of 10 goes to x -50.
        const double g10 = ScalingFactors::getScaleNum(10);
        const double aw = arrowPicture->width(), ah = arrowPicture->height();
        const double lw = label->width(), lh = label->height();
        if (m_side == LEFT) {
            label->setX(-lw - g10);
            label->setY(std::trunc((ah - lh) / 2));
        } else if (m_side == RIGHT) {
            label->setX(aw + g10);
            label->setY(std::trunc((ah - lh) / 2));
        } else if (m_side == BOTTOM) {
            label->setX(std::trunc((aw - lw) / 2));
            label->setY(ah + g10);
        } else {
            label->setX(std::trunc((aw - lw) / 2));
            label->setY(-lh - g10);
        }
        whole->addChild(label);
    }
    m_picture = DrawingTools::CreateBitmap(*whole);
    addChild(m_picture);
}

void JumpingArrow::calcLocation() {
    if (!m_obj || !m_picture) return;
    const double ex = GeometricTools::getStageX(*m_obj), ey = GeometricTools::getStageY(*m_obj);
    const double ew = m_obj->width(), eh = m_obj->height();
    const double aw = m_picture->width(), ah = m_picture->height();
    const double d = ScalingFactors::getScaleNum(5);
    double sx = 0, sy = 0;
    if (m_side == TOP) {
        sx = ex + (ew - aw) * 0.5;
        // The 6 equals AMPLITUDE, so at the near end of its swing the picture just meets the
        // object's edge. An object at (100, 200), 50 wide, with a 31 by 41 picture gives sx 109.5,
        // cut to 109 below, and sy 153.
        sy = ey - (ah + 6);
    } else if (m_side == RIGHT) {
        sx = ex + ew + 6 + d;
        sy = ey + (eh - ah) * 0.5;
    } else if (m_side == BOTTOM) {
        sx = ex + (ew - aw) * 0.5;
        sy = ey + eh + 6 + d;
    } else {
        sx = ex - (6 + d + aw);
        sy = ey + (eh - ah) * 0.5;
    }
    m_startX = GeometricTools::getObjX(std::trunc(sx), *this);
    m_startY = GeometricTools::getObjY(std::trunc(sy), *this);
    setX(m_startX);
    setY(m_startY);
}

bool JumpingArrow::advance() {
    const bool vertical = m_side == TOP || m_side == BOTTOM;
    const double start = vertical ? m_startY : m_startX;
    const double pos = vertical ? y() : x();
    // The turn is tested before the step, so the arrow reaches start + 6 and start - 6 but goes no
    // further. The first move is towards smaller values because m_direction begins at -1.
    if (m_direction > 0 && pos >= start + AMPLITUDE)
        m_direction = -1;
    else if (m_direction < 0 && pos <= start - AMPLITUDE)
        m_direction = 1;
    if (vertical)
        setY(pos + m_direction);
    else
        setX(pos + m_direction);
    return true;
}

void JumpingArrow::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_picture && m_picture->parent() == this) removeChild(m_picture);
    m_picture.reset();
    Animator::removeAnimation(sharedAs<JumpingArrow>());
    if (m_lifeTimer) {
        if (auto* rt = platform::Runtime::existing()) rt->clearTimer(m_lifeTimer);
        m_lifeTimer = 0;
    }
    m_obj.reset();
}

}  // namespace pimora
