/*
 * Shows one atlas picture and, when HeldTapBtn calls act(), sends the text of the current card to
 * the clipboard. The card is looked up on each act, so a held tap copies from whichever card is
 * current at the replay.
 */
#include "lexiquill/gui/buttons/CopyTextBtn.hpp"

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(CopyTextBtn, u"lexiquill.gui.buttons::CopyTextBtn", &HeldTapBtn::staticClassInfo())

CopyTextBtn::CopyTextBtn(platform::MakeKey makeKey) : HeldTapBtn(makeKey, u"CopyTextBtn") {
    m_picture = AppPictures::picture(u"copyIcon");
    // Added before the picture, so it lies behind it.
    addChild(hitMargin(0, 0, m_picture->width(), m_picture->height(), 25));
    addChild(m_picture);
}

// Measured on the picture alone, as the margin is also a child and would enlarge the reported
// size.
double CopyTextBtn::width() const { return m_picture->width(); }
double CopyTextBtn::height() const { return m_picture->height(); }

void CopyTextBtn::act() {
    auto card = GraphicManager::Instance().currentEditArea;
    if (!card) return;
    const platform::String text = card->text();
    if (text.empty()) return;
    // The Writer card's text goes exactly as typed; a card showing rich text gives its plain text.
    TextParserManager::Instance().saveToClipboardText(text, !card->isWriterCard());
}

}  // namespace lexiquill
