/*
 * Switches one set of prebuilt parts between an idle cover and an input field by emptying the box
 * and adding the parts of the new mode. The field's key and focus listeners are attached only
 * during input mode, and they are what ends it: Enter searches, while a focus-out searches or
 * cancels depending on where the pointer is. A press on the icon does not search directly but
 * drops the focus, so it takes the same focus-out path. Each search returns the box to idle before
 * it navigates.
 */
#include "lexiquill/gui/components/search/SearchComponent.hpp"

#include <cmath>

#include "lexiquill/assets/AppPictures.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(SearchComponent, u"lexiquill.gui.components.search::SearchComponent",
                           &LexiquillComponent::staticClassInfo())

namespace {
int32_t s(double n) { return pimora::ScalingFactors::getScaleNum(n); }
}  // namespace

SearchComponent::SearchComponent(platform::MakeKey makeKey, const platform::String& id, SearchConf conf)
    : LexiquillComponent(makeKey, id), m_conf(std::move(conf)) {
    using pimora::GuiModuleSettings;
    m_wdt = GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP - Globals::RIGHT_GAP;
    m_hgt = s(60);
    m_rad = s(25);
    m_iconGap = s(90);

    // The bar, drawn once as a bitmap.
    auto bar = platform::make<platform::Sprite>();
    bar->graphics().beginFill(m_conf.color);
    // The corner arguments are full widths and heights, hence twice the radius: a radius of 25 is
    // passed as 50.
    bar->graphics().drawRoundRect(0, 0, m_wdt, m_hgt, 2 * m_rad, 2 * m_rad);
    bar->graphics().endFill();
    m_upperLayer = platform::make<platform::Sprite>();
    m_upperLayer->addChild(pimora::BitmapTools::createBitmap(*bar));

    // The idle cover: the icon and "Search" beside it, one bitmap with a 1-pixel margin.
    auto coverParts = platform::make<platform::Sprite>();
    auto picture = AppPictures::picture(m_conf.assetName);
    m_iconBmpHeight = picture->height();
    auto label = platform::make<pimora::GuiTextQuick>(Globals::phrases()->search, m_conf.fontSize, m_conf.fontColor,
                                                      m_conf.font);
    coverParts->addChild(picture);
    coverParts->addChild(label);
    label->setX(picture->width() + s(10));
    label->setY((picture->height() - label->height()) / 2);
    m_searchCover = pimora::BitmapTools::createBitmap(*coverParts, 1, 1);

    // The field and the icon button of input mode.
    const double fieldWidth = std::trunc(0.84 * m_wdt / GuiModuleSettings::SCALING_FACTOR());
    m_input = platform::make<pimora::GuiInputText>(fieldWidth, m_conf.fontSize, m_conf.fontColor, m_conf.font, false);
    m_icon = platform::make<LexiquillBtn>();
    auto iconPicture = AppPictures::picture(m_conf.assetName);
    // This rectangle makes the button larger than its picture by half of m_iconGap on each side.
    // With a gap of 90, a picture 40 wide sits at 45 in a button 130 wide.
    m_icon->addChild(pimora::ShapeFactory::createRect(iconPicture->width() + m_iconGap,
                                                      iconPicture->height() + m_iconGap, 0, 0));
    iconPicture->setX(m_iconGap / 2.0);
    iconPicture->setY(m_iconGap / 2.0);
    m_icon->addChild(iconPicture);
    showIdle();
}

void SearchComponent::postConstruct() {
    LexiquillComponent::postConstruct();
    // The idle cover lies over the bar and takes no taps of its own: the box hears them.
    addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &SearchComponent::onBarTap));
    // The press on the icon takes the focus from the field, so the search runs from the focus-out.
    m_icon->addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::bind(this, &SearchComponent::onIconPress));
}

void SearchComponent::reset() {
    listenInput(false);
    m_input->setText(u"");
    showIdle();
}

// The listeners go first, since removing a focused field could raise a focus-out and enter this
// method again through onFocusOut. The constructor calls it too, before any listener was added.
void SearchComponent::showIdle() {
    listenInput(false);
    m_inputMode = false;
    removeChildren();
    addChild(m_upperLayer);
    addChild(m_searchCover);
    // Rounding keeps the bitmap on whole pixels: a bar of 601 and a cover of 200 give 200.5, which
    // becomes 201.
    m_searchCover->setX(std::round((m_wdt - m_searchCover->width()) / 2));
    m_searchCover->setY(std::round((m_hgt - m_searchCover->height()) / 2));
}

void SearchComponent::showInput() {
    m_inputMode = true;
    removeChildren();
    addChild(m_upperLayer);
    addChild(m_input);
    addChild(m_icon);
    m_input->textField()->setType(platform::TextFieldType::INPUT);
    m_input->setX(0.05 * m_wdt);
    m_input->setY((m_hgt - m_input->height()) / 2);
    // Adding half the gap back lines up the picture, not the larger button, with the 5% margin.
    // For a bar of 1000, a picture of 40 and a gap of 90, x is 1000 - 130 - 50 + 45 = 865, so the
    // picture spans 910 to 950.
    m_icon->setX(m_wdt - m_icon->width() - 0.05 * m_wdt + std::trunc(m_iconGap / 2.0));
    m_icon->setY((m_hgt - (m_iconBmpHeight + m_iconGap)) * 0.5);
    // The focus comes last, when the field has been added and its listeners are ready for the
    // focus to leave again.
    listenInput(true);
    m_input->forceFocusIn();
}

void SearchComponent::listenInput(bool on) {
    auto& field = *m_input->textField();
    // Removal works only if a fresh bind of the same object and method equals the one that was
    // added.
    auto key = platform::bind(this, &SearchComponent::onKeyDown);
    auto focus = platform::bind(this, &SearchComponent::onFocusOut);
    if (on) {
        field.addEventListener(platform::KeyboardEvent::KEY_DOWN, key);
        field.addEventListener(platform::FocusEvent::FOCUS_OUT, focus);
    } else {
        field.removeEventListener(platform::KeyboardEvent::KEY_DOWN, key);
        field.removeEventListener(platform::FocusEvent::FOCUS_OUT, focus);
    }
}

void SearchComponent::search() {
    const platform::String text = m_input->textField()->text();
    // Idle first: the field leaves the stage without a second search from its focus-out.
    showIdle();
    TextParserManager::Instance().navigateTo(text);
}

void SearchComponent::onBarTap(platform::MouseEvent&) {
    // Clicks on the field and the icon bubble up to the box as well, and must not restart input
    // mode.
    if (!m_inputMode) showInput();
}

void SearchComponent::onKeyDown(platform::KeyboardEvent& e) {
    if (e.charCode == 13) search();
}

void SearchComponent::onFocusOut(platform::FocusEvent&) {
    // The coordinates are local to the icon, so the test covers the whole button with its margin,
    // edges included. The pointer's position alone decides between search and cancel.
    const double x = m_icon->mouseX();
    const double y = m_icon->mouseY();
    if (x >= 0 && x <= m_icon->width() && y >= 0 && y <= m_icon->height())
        search();
    else
        showIdle();
}

void SearchComponent::onIconPress(platform::MouseEvent&) {
    // Clearing the focus raises the focus-out while the pointer is still over the icon. The stage
    // is null when the field has already left it, and then nothing is left to do.
    if (auto stage = m_input->textField()->stage()) stage->setFocus(nullptr);
}

}  // namespace lexiquill
