/*
 * Shows a language name with an arrow behind it and sends a tap on to the language popup. The
 * constructor and setText() both end in place(), because the arrow's position depends on the width
 * of the current text. The handler is only stored here; it is the popup that receives it on each
 * tap.
 */
#include "lexiquill/gui/components/ChooseLangBtn.hpp"

#include <algorithm>

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/interfaces/LanguageListView.hpp"
#include "lexiquill/interfaces/SourcePane.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ChooseLangBtn, u"lexiquill.gui.components::ChooseLangBtn", &LexiquillBtn::staticClassInfo())

namespace {
// "Azerbaijani" has 11 letters and shows as "Azerbaijan"; "Portuguese" has 10 and stays whole.
constexpr size_t kShownChars = 10;
}

ChooseLangBtn::ChooseLangBtn(platform::MakeKey makeKey, double width, Handler onLangChanged, uint32_t fontSize,
                             const platform::String& id)
    : LexiquillBtn(makeKey, id), m_width(width), m_onLangChanged(std::move(onLangChanged)) {
    // A placeholder that gives place() something to measure until setText() brings the first name.
    m_title = platform::make<pimora::GuiTextQuick>(u"Lang 1", fontSize, Globals::subjectColor);
    m_icon = AppPictures::picture(u"smallArrow");
    platform::ColorTransform tint;
    tint.setColor(Globals::subjectColor);
    m_icon->setColorTransform(tint);
    m_icon->setRotation(90);
    m_holder = platform::make<platform::Sprite>();
    m_area = pimora::ShapeFactory::createRect(m_width, m_title->height(), 0, 0);
    m_holder->addChild(m_area);
    m_holder->addChild(m_title);
    m_holder->addChild(m_icon);
    addChild(m_holder);
    place();
}

void ChooseLangBtn::setText(const platform::String& lang) {
    m_lang = lang;
    // The length is capped by the name's own size, so a short or empty name is shown as it is.
    m_title->setText(lang.substr(0, std::min(lang.size(), kShownChars)));
    place();
}

void ChooseLangBtn::place() {
    m_area->setHeight(m_title->height());
    m_title->setX(0);
    m_title->setY((m_area->height() - m_title->height()) / 2);
    // A title 100 wide, a gap of 20 and an arrow 16 wide put the arrow's x at 128.
    m_icon->setX(m_title->x() + m_title->width() + pimora::ScalingFactors::getScaleNum(20) + m_icon->width() / 2);
    m_icon->setY(m_title->y() + (m_title->height() - m_icon->height()) / 2 + pimora::ScalingFactors::getScaleNum(5));
}

void ChooseLangBtn::onClick(platform::MouseEvent& e) {
    LexiquillBtn::onClick(e);
    if (const auto& pane = Globals::fromTranslate()) pane->hide();
    auto& screens = pimora::ScreenManager::Instance();
    // The handler goes in before the popup opens, since all language buttons share that one
    // screen. A screen under this ID that is no LanguageListView gets no handler but is opened all
    // the same.
    if (auto popup = std::dynamic_pointer_cast<LanguageListView>(screens.getScreenByID(LanguageListView::ID)))
        popup->submitFunction(m_onLangChanged);
    screens.gotoScreen(LanguageListView::ID);
}

}  // namespace lexiquill
