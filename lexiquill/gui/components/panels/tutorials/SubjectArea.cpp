/*
 * Holds a lesson's HTML apart from the label that shows it. The text passed to submit reaches the
 * label at the next open, so a submit while open does not change what is shown.
 */
#include "lexiquill/gui/components/panels/tutorials/SubjectArea.hpp"

#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SubjectArea, u"lexiquill.gui.components.panels.tutorials::SubjectArea",
                           &SwapArea::staticClassInfo())

SubjectArea::SubjectArea(platform::MakeKey makeKey, double width, double height, const platform::String& idPart)
    : SwapArea(makeKey, u"SubjectArea_" + idPart, width, height) {
    m_label = platform::make<pimora::GuiTextQuick>(u"", 35, 0x1D82C6, Globals::defTitleFont);
    m_label->setMaxWidth(width - pimora::ScalingFactors::getScaleNum(15));
}

void SubjectArea::submit(const platform::Value& value) {
    if (!value.isString())
        pimora::LoggerFactory::fromClass(staticClassInfo())
            ->warn(u"A lesson of the tutorial texts is not a text; its text form is shown (" + id() + u")");
    m_html = value.toString();
}

// The parent check lets open be called again to refresh the text without adding the label twice.
void SubjectArea::open() {
    m_label->setHtmlText(m_html);
    if (m_label->parent() != this) addChild(m_label);
}

void SubjectArea::close() {
    if (m_label->parent() == this) removeChild(m_label);
}

// Whether the label is attached serves as the open state, so a closed area takes no height,
// whatever the label holds.
double SubjectArea::height() const { return m_label->parent() == this ? m_label->height() : 0; }

}  // namespace lexiquill
