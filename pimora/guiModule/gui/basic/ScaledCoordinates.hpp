#pragma once
// The coordinates both element bases (the display tree's GuiElement and the GPU layer's
// StrElement) give their elements: x and y in design units while both autoscale switches are
// on (pixels otherwise), sx and sy always in design units, rx and ry proportional to the stage,
// and an anchor (an alignment text) that turns later coordinates into offsets from the place it
// aligns to. While the element aligns itself the coordinates it writes are pixels.
//
// E derives from ScaledCoordinates<E> and befriends it; it gives pixelX, pixelY, setPixelX and
// setPixelY (the position as its tree stores it), setAlign, and its x and y overrides call
// unitsX / unitsY and placeX / placeY.
#include <cstdint>
#include <optional>

#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/String.hpp"

namespace pimora {

template <class E>
class ScaledCoordinates {
public:
    // Design units whatever the autoscale switches say.
    double sx() const { return self().pixelX() / GuiModuleSettings::SCALING_FACTOR(); }
    void setSx(double value) { offsetOrPlace(true, ScalingFactors::getScaleNum(value)); }
    double sy() const { return self().pixelY() / GuiModuleSettings::SCALING_FACTOR(); }
    void setSy(double value) { offsetOrPlace(false, ScalingFactors::getScaleNum(value)); }
    // Proportional to the stage: value x W_SCALING_FACTOR (H for ry), unrounded; no anchor.
    double rx() const { return self().pixelX() / GuiModuleSettings::W_SCALING_FACTOR(); }
    void setRx(double value) { self().setPixelX(value * GuiModuleSettings::W_SCALING_FACTOR()); }
    double ry() const { return self().pixelY() / GuiModuleSettings::H_SCALING_FACTOR(); }
    void setRy(double value) { self().setPixelY(value * GuiModuleSettings::H_SCALING_FACTOR()); }
    // x := getScaleNum(xx), then y := getScaleNum(yy), through the x and y setters.
    void position(double xx, double yy) {
        self().setX(ScalingFactors::getScaleNum(xx));
        self().setY(ScalingFactors::getScaleNum(yy));
    }
    bool autoscaleXY() const { return m_autoScaleXY; }
    void setAutoscaleXY(bool value) { m_autoScaleXY = value; }
    uint32_t stageWidth() const { return GuiModuleSettings::STAGE_WIDTH; }
    uint32_t stageHeight() const { return GuiModuleSettings::STAGE_HEIGHT; }
    double scalingFactor() const { return GuiModuleSettings::SCALING_FACTOR(); }

    // Null or empty clears the anchor; a text that is not one of the 31 raises ArgumentError;
    // a new anchor places the element at once.
    void setAnchor(const std::optional<platform::String>& value) {
        if (!value || value->empty()) {
            m_anchor.reset();
            return;
        }
        if (!GuiElementAlignmentMethods::validate(*value))
            throw platform::ArgumentError(*value + u" is not a legal value for anchor");
        m_anchor = value;
        self().setX(self().pixelX());
    }
    const std::optional<platform::String>& anchor() const { return m_anchor; }

protected:
    bool autoscaleOn() const { return GuiModuleSettings::AUTOSCALE_XY && m_autoScaleXY; }
    double unitsX() const { return autoscaleOn() ? sx() : self().pixelX(); }
    double unitsY() const { return autoscaleOn() ? sy() : self().pixelY(); }
    void placeX(double value) { placeScaled(true, value); }
    void placeY(double value) { placeScaled(false, value); }

    // Coordinates are pixels while one lives (the element aligning itself), also when it raises.
    class RawPositioning {
    public:
        explicit RawPositioning(ScaledCoordinates& owner) : m_flag(owner.m_positioningRaw) { m_flag = true; }
        ~RawPositioning() { m_flag = false; }
        RawPositioning(const RawPositioning&) = delete;
        RawPositioning& operator=(const RawPositioning&) = delete;

    private:
        bool& m_flag;
    };

private:
    const E& self() const { return static_cast<const E&>(*this); }
    E& self() { return static_cast<E&>(*this); }
    double pixel(bool horizontal) const { return horizontal ? self().pixelX() : self().pixelY(); }
    void setPixel(bool horizontal, double v) { horizontal ? self().setPixelX(v) : self().setPixelY(v); }

    void placeScaled(bool horizontal, double value) {
        if (m_positioningRaw) return setPixel(horizontal, value);
        if (autoscaleOn()) value = ScalingFactors::getScaleNum(value);
        offsetOrPlace(horizontal, value);
    }
    // With an anchor the element aligns to it and the value is an offset from there.
    void offsetOrPlace(bool horizontal, double value) {
        if (m_anchor && *m_anchor != GuiElementAlignmentMethods::NONE) {
            self().setAlign(*m_anchor);
            setPixel(horizontal, pixel(horizontal) + value);
        } else {
            setPixel(horizontal, value);
        }
    }

    std::optional<platform::String> m_anchor;
    bool m_autoScaleXY = true;
    bool m_positioningRaw = false;
};

}  // namespace pimora
