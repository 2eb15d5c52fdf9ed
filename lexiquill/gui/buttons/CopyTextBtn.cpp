#include "lexiquill/gui/buttons/CopyTextBtn.hpp"

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/settings/AtlasIDs.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(CopyTextBtn, u"lexiquill.gui.buttons::CopyTextBtn", &LexiquillBtn::staticClassInfo())

CopyTextBtn::CopyTextBtn() : LexiquillBtn(u"CopyTextBtn") {
    m_picture = pimora::AssetsManager::getImg(u"copyIcon", AtlasIDs::Main);
    const double margin = pimora::ScalingFactors::getScaleNum(25);
    auto hit = pimora::ShapeFactory::createRect(m_picture->width() + 2 * margin, m_picture->height() + 2 * margin, 0, 0);
    hit->setX(-margin);
    hit->setY(-margin);
    addChild(hit);
    addChild(m_picture);
}

double CopyTextBtn::width() const { return m_picture->width(); }
double CopyTextBtn::height() const { return m_picture->height(); }

void CopyTextBtn::copy() {
    needToClick = false;
    auto card = GraphicManager::Instance().currentEditArea;
    if (!card) return;
    const platform::String text = card->text();
    if (text.empty()) return;
    // The Writer card's text goes exactly as typed; a card showing rich text gives its plain text.
    TextParserManager::Instance().saveToClipboardText(text, !card->isWriterCard());
}

void CopyTextBtn::onClick(platform::MouseEvent& e) {
    if (!enable) {
        needToClick = true;
        return;
    }
    LexiquillBtn::onClick(e);
    copy();
}

void CopyTextBtn::simulateClick() {
    doClick();
    copy();
}

}  // namespace lexiquill
