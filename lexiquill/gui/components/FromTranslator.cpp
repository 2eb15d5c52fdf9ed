/*
 * Keeps a text input overlay in step with a display component. The overlay is attached to the
 * stage rather than added as a child, so hide swaps it for a bitmap child of the same size, and
 * show removes that picture and attaches the overlay again.
 */
#include "lexiquill/gui/components/FromTranslator.hpp"

#include <cmath>

#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(FromTranslator, u"lexiquill.gui.components::FromTranslator",
                           &LexiquillComponent::staticClassInfo())

FromTranslator::FromTranslator(platform::MakeKey makeKey, const platform::String& id, double width, double height,
                               double stageX, double stageY)
    : LexiquillComponent(makeKey, id),
      m_input(std::make_shared<platform::TextInputOverlay>(true)),
      m_viewWdt(static_cast<int>(std::trunc(width))),
      m_viewHgt(static_cast<int>(std::trunc(height))) {
    m_input->setReturnKeyLabel(platform::ReturnKeyLabel::DEFAULT);
    // The rectangle is in stage coordinates, moved down by a twentieth of the height: stageY 100
    // and height 200 put its top at 110.
    m_input->setViewPort(platform::Rectangle(stageX, stageY + 0.05 * height, m_viewWdt, m_viewHgt));
    m_input->setColor(Globals::explanationColor);
    m_input->setFontFamily(Globals::defInputTextFont);
    m_input->setFontSize(static_cast<int>(std::trunc(35 * pimora::GuiModuleSettings::SCALING_FACTOR())));
    m_input->setAutoCorrect(false);
    m_input->setAutoCapitalize(platform::AutoCapitalize::NONE);
    attach();
}

// Registers here because shared_from_this cannot work inside the constructor, before a shared_ptr
// owns the object.
void FromTranslator::postConstruct() {
    LexiquillComponent::postConstruct();
    Globals::fromTranslate() = std::static_pointer_cast<FromTranslator>(shared_from_this());
}

FromTranslator::~FromTranslator() {
    if (m_input && !m_input->disposed()) m_input->dispose();
}

void FromTranslator::attach() {
    m_input->setVisible(true);
    m_input->setStage(pimora::GuiModuleSettings::STAGE_REF());
}

void FromTranslator::hide() {
    // Truncation can turn a size such as 0.6 into 0, so each side is kept to at least one pixel.
    m_bd = std::make_shared<platform::BitmapData>(std::max(1, m_viewWdt), std::max(1, m_viewHgt), true, 0);
    try {
        m_input->drawViewPortToBitmapData(*m_bd);
    } catch (const platform::Error&) {
        // The view could not draw itself: no picture while it is away.
        m_bd = nullptr;
    }
    // Detaches only after the drawing above, which needs the field still on the stage.
    m_input->setVisible(false);
    m_input->setStage(nullptr);
    if (!m_bd) return;
    // A second hide without a show between would otherwise stack two pictures.
    if (m_bmp && m_bmp->parent() == this) removeChild(m_bmp);
    m_bmp = platform::make<platform::Bitmap>(m_bd);
    m_bmp->setX(0);
    m_bmp->setY(0);
    addChild(m_bmp);
}

void FromTranslator::show() {
    if (m_bmp && m_bmp->parent() == this) removeChild(m_bmp);
    attach();
}

void FromTranslator::reset() { attach(); }

// Unlike hide, leaves no picture in the field's place; show or reset attaches it again.
void FromTranslator::clear() {
    m_input->setVisible(false);
    m_input->setStage(nullptr);
}

platform::String FromTranslator::text() const { return m_input->text(); }

}  // namespace lexiquill
