/*
 * Lays out two titles and two language buttons on one line and keeps the chosen pair of languages.
 * The constructor makes only the titles, because the width left for the buttons depends on theirs;
 * postConstruct() makes the buttons, places everything and sets the first pair. A choice comes
 * back through the handler each button was given, changes that button's text and is reported.
 */
#include "lexiquill/gui/components/ChooseLang.hpp"

#include <algorithm>

#include "lexiquill/gui/components/ChooseLangBtn.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/ShapeFactory.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(ChooseLang, u"lexiquill.gui.components::ChooseLang", &LexiquillComponent::staticClassInfo())

ChooseLang::ChooseLang(platform::MakeKey makeKey, const platform::String& id, double width)
    : LexiquillComponent(makeKey, id), m_wdt(width) {
    const auto& phrases = *Globals::phrases();
    m_fromTitle = platform::make<pimora::GuiTextQuick>(phrases.from + u":", 40, Globals::regularColor,
                                                       Globals::defTitleFont);
    m_toTitle = platform::make<pimora::GuiTextQuick>(phrases.to + u":", 40, Globals::regularColor, Globals::defTitleFont);
}

void ChooseLang::postConstruct() {
    LexiquillComponent::postConstruct();
    using pimora::ScalingFactors;
    const double r = m_wdt - m_fromTitle->width() - m_toTitle->width();
    // Each button gets half the free width less a middle gap of at least s(20), but no more than
    // s(190). At scale 1, r = 600 leaves a gap of 220 and b = 190; r = 300 leaves the gap of 20
    // and b = 140.
    const double b = (r - std::max<double>(ScalingFactors::getScaleNum(20), r - 2 * ScalingFactors::getScaleNum(190))) * 0.5;
    // shared_from_this() needs an existing shared owner, so this cannot move to the constructor.
    // The handlers hold the card weakly because the card owns the buttons that keep them; a strong
    // pointer would close a cycle.
    std::weak_ptr<ChooseLang> self = std::static_pointer_cast<ChooseLang>(shared_from_this());
    m_lang1Btn = platform::make<ChooseLangBtn>(
        b,
        [self](const platform::String& name) {
            if (auto me = self.lock()) me->onChooseFrom(name);
        },
        40, u"ChangeLangBtn_From");
    m_lang2Btn = platform::make<ChooseLangBtn>(
        b,
        [self](const platform::String& name) {
            if (auto me = self.lock()) me->onChooseTo(name);
        },
        40, u"ChangeLangBtn_To");

    // The transparent rectangle gives the line its full width, and its height is the one the
    // titles are centred in.
    auto area = pimora::ShapeFactory::createRect(m_wdt, m_fromTitle->height(), 0, 0);
    area->setCacheAsBitmap(true);
    addChild(area);
    addChild(m_fromTitle);
    addChild(m_toTitle);
    addChild(m_lang1Btn);
    addChild(m_lang2Btn);
    const double h = area->height();
    m_fromTitle->setX(0);
    m_fromTitle->setY((h - m_fromTitle->height()) / 2);
    m_lang1Btn->setX(m_fromTitle->x() + m_fromTitle->width());
    // Placed from the right edge inwards: 1000 wide with a title of 60 and a button of 190 puts
    // the title at 750 and the button at 810. Later choices do not repeat this placing.
    m_toTitle->setX(m_wdt - m_toTitle->width() - m_lang2Btn->width());
    m_toTitle->setY((h - m_toTitle->height()) / 2);
    m_lang2Btn->setX(m_toTitle->x() + m_toTitle->width());

    // Both calls write into the buttons, so they must follow their creation.
    onChooseFrom(u"Spanish", true);
    onChooseTo(u"English", true);
}

double ChooseLang::height() const { return m_fromTitle->height(); }

// The buttons are the only store of the chosen names.
const platform::String& ChooseLang::from() const { return m_lang1Btn->text(); }
const platform::String& ChooseLang::to() const { return m_lang2Btn->text(); }

void ChooseLang::report(const platform::String& action, const platform::String& name) {
    // Without an analytics object the choice still takes effect and only the report is left out.
    if (auto analytics = pimora::Analytics::pimoraAnalytics()) analytics->customEvent(u"LangChange", action, name, u"");
}

void ChooseLang::onChooseFrom(const platform::String& name, bool isDefault) {
    m_lang1Btn->setText(name);
    if (!isDefault) report(u"from", name);
}

void ChooseLang::onChooseTo(const platform::String& name, bool isDefault) {
    m_lang2Btn->setText(name);
    if (!isDefault) report(u"to", name);
}

}  // namespace lexiquill
