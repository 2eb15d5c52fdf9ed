/*
 * Builds a language row once, in the constructor, and answers its taps. A click reaches onClick
 * through the listener of LexiquillBtn and is then dropped, or reported and passed to the handler,
 * in that order.
 */
#include "lexiquill/gui/buttons/LangItem.hpp"

#include <cmath>

#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LangItem, u"lexiquill.gui.buttons::LangItem", &LexiquillBtn::staticClassInfo())

LangItem::LangItem(platform::MakeKey makeKey, const platform::String& lang, Handler onLanguage, double width,
                   double height, const platform::String& id)
    : LexiquillBtn(makeKey, id), m_lang(lang), m_onLanguage(std::move(onLanguage)) {
    addChild(pimora::ShapeFactory::createRect(width, height, 0xFFFFFF, 1));
    m_txt = platform::make<pimora::GuiTextQuick>(lang, 40, Globals::regularColor, Globals::defTitleFont);
    addChild(m_txt);
    m_txt->setX(std::round((width - m_txt->width()) / 2));
    m_txt->setY(std::round((height - m_txt->height()) / 2));
    setCacheAsBitmap(true);
}

void LangItem::onClick(platform::MouseEvent& e) {
    // A finger that scrolled the list can also end in a click; without this test that scroll would
    // choose a language.
    if (pimora::DraggingParsers::IsDragged()) return;
    LexiquillBtn::onClick(e);
    if (m_onLanguage) m_onLanguage(m_lang);
}

}  // namespace lexiquill
