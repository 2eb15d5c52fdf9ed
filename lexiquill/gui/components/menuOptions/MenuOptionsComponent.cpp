/*
 * Builds the menu's options, places them by running total of their heights, and switches them as
 * one group. A MENU_OPTION_CLICK event that reaches this component carries an element id, and each
 * entry of m_items is turned on or off by comparing its id with that one. Layout, switching and
 * moveToScreen all walk m_items, so an option left out of the list would be neither placed nor
 * switched.
 */
#include "lexiquill/gui/components/menuOptions/MenuOptionsComponent.hpp"

#include "lexiquill/gui/components/menuOptions/MenuOptionEvent.hpp"
#include "lexiquill/gui/components/menuOptions/TranslatorOption.hpp"
#include "lexiquill/gui/components/menuOptions/WriterOption.hpp"
#include "lexiquill/gui/components/menuOptions/WritingTutorialsOption.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(MenuOptionsComponent, u"lexiquill.gui.components.menuOptions::MenuOptionsComponent",
                           &LexiquillComponent::staticClassInfo())

MenuOptionsComponent::MenuOptionsComponent(platform::MakeKey makeKey) : LexiquillComponent(makeKey, ID) {
    m_writer = platform::make<WriterOption>(this);
    m_translator = platform::make<TranslatorOption>(this);
    m_tutorial = platform::make<WritingTutorialsOption>(this);
    m_items = {m_writer, m_translator, m_tutorial};
    double y = 0;
    for (const auto& item : m_items) {
        addChild(item);
        // With heights of 80, 80 and 80 the options land at y = 0, 80 and 160.
        item->setY(y);
        y += item->height();
    }
    allOff();
}

void MenuOptionsComponent::postConstruct() {
    LexiquillComponent::postConstruct();
    addEventListener(MenuOptionEvent::MENU_OPTION_CLICK, platform::bind(this, &MenuOptionsComponent::onOptionClick));
}

void MenuOptionsComponent::allOff() {
    for (const auto& item : m_items) item->off();
}

void MenuOptionsComponent::moveToScreen() {
    for (const auto& item : m_items)
        if (item->isOn()) {
            item->click();
            return;
        }
}

void MenuOptionsComponent::onOptionClick(platform::Event& e) {
    const auto* option = dynamic_cast<const MenuOptionEvent*>(&e);
    // An event of another class raised under the same type name carries no id and leaves the
    // options as they are.
    if (!option) return;
    for (const auto& item : m_items) {
        // An id that matches no option turns the whole group off.
        if (item->id() == option->id)
            item->on();
        else
            item->off();
    }
}

}  // namespace lexiquill
