#pragma once
// The colours of a ready-drawn scroll bar. Each value is set or unset (the marker 4294967295,
// for the alphas too); an unset value reads as the GUI setting of the same name.
//
// A configuration made without arguments reads every value from the settings (applying the
// "RECTIFIED" preset first would be overwritten by the seven unset arguments at once).
#include <cstdint>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"

namespace pimora {

class GuiScrollBarConfig {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr uint32_t UNSET = 0xFFFFFFFFu;
    static constexpr double UNSET_ALPHA = 4294967295.0;
    static constexpr const char16_t* RECTIFIED = u"RECTIFIED";

    explicit GuiScrollBarConfig(uint32_t barColor = UNSET, uint32_t outlineColor = UNSET,
                                uint32_t outlineInnerColor = UNSET, uint32_t shadowColor = UNSET,
                                double barAlpha = UNSET_ALPHA, double outlineInnerAlpha = UNSET_ALPHA,
                                double shadowAlpha = UNSET_ALPHA)
        : m_barColor(barColor),
          m_outlineColor(outlineColor),
          m_outlineInnerColor(outlineInnerColor),
          m_shadowColor(shadowColor),
          m_barAlpha(barAlpha),
          m_outlineInnerAlpha(outlineInnerAlpha),
          m_shadowAlpha(shadowAlpha) {}

    uint32_t BarColor() const;
    void setBarColor(uint32_t v) { m_barColor = v; }
    uint32_t OutlineColor() const;
    void setOutlineColor(uint32_t v) { m_outlineColor = v; }
    uint32_t OutlineInnerColor() const;
    void setOutlineInnerColor(uint32_t v) { m_outlineInnerColor = v; }
    uint32_t ShadowColor() const;
    void setShadowColor(uint32_t v) { m_shadowColor = v; }
    double BarAlpha() const;
    void setBarAlpha(double v) { m_barAlpha = v; }
    double OutlineInnerAlpha() const;
    void setOutlineInnerAlpha(double v) { m_outlineInnerAlpha = v; }
    double ShadowAlpha() const;
    void setShadowAlpha(double v) { m_shadowAlpha = v; }

    // "RECTIFIED": a light bar with a grey outline and no shadow (ShadowColor stays); any other
    // name changes nothing.
    void preset(const platform::String& name);

private:
    uint32_t m_barColor;
    uint32_t m_outlineColor;
    uint32_t m_outlineInnerColor;
    uint32_t m_shadowColor;
    double m_barAlpha;
    double m_outlineInnerAlpha;
    double m_shadowAlpha;
};

}  // namespace pimora
