/*
 * Shows one row per language and turns a tap into a callback, a plain close or nothing. The
 * constructor builds the list; reset then attaches the layer's click listener and the back
 * function, and clear undoes both, so the two must stay paired. A chosen row, a tap beside the
 * list and the back key all end in close.
 */
#include "lexiquill/screens/LangPopup.hpp"

#include "lexiquill/gui/components/FromTranslator.hpp"

#include <cmath>

#include "lexiquill/gui/buttons/LangItem.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/PrimitivesTools.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LangPopup, u"lexiquill.screens::LangPopup", &LexiquillPopup::staticClassInfo())

LangPopup::LangPopup(platform::MakeKey makeKey) : LexiquillPopup(makeKey, ID) {
    using pimora::GuiModuleSettings;
    m_scroll = platform::make<pimora::GuiScroller>(GuiModuleSettings::STAGE_WIDTH * 0.8,
                                                   GuiModuleSettings::STAGE_HEIGHT * 0.8);
    addChild(m_scroll);
    m_scroll->setAlign(pimora::GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER);
    // Whole units only: a scroller 1005 high gives rows of 100, not 100.5.
    const double rowHeight = std::trunc(m_scroll->height() / 10);
    for (const auto& name : Globals::getLanguages()) {
        // The popup owns its rows, so they never outlive it.
        auto row = platform::make<LangItem>(
            name, [this](const platform::String& chosen) { onLanguage(chosen); }, m_scroll->width(), rowHeight,
            u"LangItemBtn_" + name);
        m_langs.push_back(row);
        m_scroll->submitItem(row);
    }
    m_scroll->setYSpacing(3);
    m_scroll->build();
}

void LangPopup::reset() {
    LexiquillPopup::reset();
    // The layer belongs to the screen manager, not to this popup, so the listener would stay on it
    // after closing if clear did not remove it with the same object and method.
    pimora::ScreenManager::Instance().popupLayer()->addEventListener(platform::MouseEvent::CLICK,
                                                                    platform::bind(this, &LangPopup::onLayerClick));
    // BackManager keeps this function, and the weak pointer stops it from keeping the popup alive.
    std::weak_ptr<LangPopup> weak = sharedAs<LangPopup>();
    BackManager::Instance().currBackFunction = [weak] {
        if (auto self = weak.lock()) self->close();
    };
}

void LangPopup::clear() {
    LexiquillPopup::clear();
    pimora::ScreenManager::Instance().popupLayer()->removeEventListener(platform::MouseEvent::CLICK,
                                                                       platform::bind(this, &LangPopup::onLayerClick));
    BackManager::Instance().currBackFunction = &Globals::returnToMenu;
    if (const auto& pane = Globals::fromTranslate()) pane->show();
}

void LangPopup::onLanguage(const platform::String& name) {
    // The callback runs before close, so the choice is delivered before clear shows the translator
    // pane again. Without a callback a tap on a row only closes the popup.
    if (m_onLanguageChanged) m_onLanguageChanged(name);
    close();
}

void LangPopup::onLayerClick(platform::MouseEvent&) {
    // Clicks inside the list are left to the rows, and the click that ends a drag is ignored even
    // when it lands outside.
    if (pimora::DraggingParsers::IsDragged() || pimora::PrimitivesTools::isMouseInside(*m_scroll)) return;
    close();
}

void LangPopup::close() {
    // Holds the popup until the function returns, so clear still has a live object even if
    // clearPopup lets go of another reference.
    auto self = sharedAs<LangPopup>();
    pimora::ScreenManager::Instance().clearPopup();
    clear();
}

}  // namespace lexiquill
