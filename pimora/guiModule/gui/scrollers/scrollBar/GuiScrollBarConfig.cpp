/*
 * Resolves each colour and alpha of a scroll bar when it is read: a value equal to the unset
 * marker gives the GUI module's setting, and anything else is returned as stored.
 */
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarConfig.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"

namespace pimora {

const platform::ClassInfo& GuiScrollBarConfig::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.gui.scrollers.scrollBar::GuiScrollBarConfig");
    return info;
}

uint32_t GuiScrollBarConfig::BarColor() const {
    return m_barColor == UNSET ? GuiModuleSettings::SCROLLBAR_BAR_COLOR : m_barColor;
}
uint32_t GuiScrollBarConfig::OutlineColor() const {
    return m_outlineColor == UNSET ? GuiModuleSettings::SCROLLBAR_OUTLINE_COLOR : m_outlineColor;
}
uint32_t GuiScrollBarConfig::OutlineInnerColor() const {
    return m_outlineInnerColor == UNSET ? GuiModuleSettings::SCROLLBAR_OUTLINE_INNER_COLOR : m_outlineInnerColor;
}
uint32_t GuiScrollBarConfig::ShadowColor() const {
    return m_shadowColor == UNSET ? GuiModuleSettings::SCROLLBAR_SHADOW_COLOR : m_shadowColor;
}
double GuiScrollBarConfig::BarAlpha() const {
    // The marker is a whole number that a double holds exactly, so the equality test is reliable;
    // an alpha of 0 counts as set.
    return m_barAlpha == UNSET_ALPHA ? GuiModuleSettings::SCROLLBAR_BAR_ALPHA : m_barAlpha;
}
double GuiScrollBarConfig::OutlineInnerAlpha() const {
    return m_outlineInnerAlpha == UNSET_ALPHA ? GuiModuleSettings::SCROLLBAR_OUTLINE_INNER_ALPHA : m_outlineInnerAlpha;
}
double GuiScrollBarConfig::ShadowAlpha() const {
    return m_shadowAlpha == UNSET_ALPHA ? GuiModuleSettings::SCROLLBAR_SHADOW_ALPHA : m_shadowAlpha;
}

void GuiScrollBarConfig::preset(const platform::String& name) {
    if (name != RECTIFIED) return;
    m_barColor = 0xECEFF7;
    m_outlineColor = 0xC1C1C3;
    m_outlineInnerColor = 0xC1C1C3;
    m_barAlpha = 1;
    // With these two alphas at 0 GuiScrollBar draws the track without its gradient and the thumb
    // without its shadow, so the shadow colour does not matter.
    m_outlineInnerAlpha = 0;
    m_shadowAlpha = 0;
}

}  // namespace pimora
