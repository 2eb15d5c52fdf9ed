/*
 * Brings the error popup in front of whatever is shown and hands size questions to the current
 * text card. showErrorPopup sets the text first and then goes through checkPopupsAndOpen, which
 * either calls openErrorPopup at once or closes the popup in the way and leaves that call to a
 * timer. The ID of the current screen decides between the two ways. The popup object from Globals
 * may be null: its text and tap settings are then skipped, but the change of screen still takes
 * place.
 */
#include "lexiquill/managers/GraphicManager.hpp"

#include "lexiquill/interfaces/ErrorPopupView.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"

namespace lexiquill {

using platform::String;

namespace {
constexpr uint32_t REOPEN_DELAY_MS = 200;
}  // namespace

const platform::ClassInfo& GraphicManager::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::GraphicManager");
    return info;
}

GraphicManager& GraphicManager::Instance() { return platform::ProcessState::get<GraphicManager>(); }

void GraphicManager::showErrorPopup(const std::optional<String>& code, const std::optional<String>& description,
                                    bool showDesc) {
    const auto& popup = Globals::errorPopup();
    // A missing code equals neither this literal nor those below, so it ends in the last branch
    // without a test of its own.
    if (code == u"Illegal param value") {
        if (popup) {
            const Phrases* texts = Globals::phrases().get();
            popup->updateText(texts ? texts->errorActive : String());
            if (showDesc) popup->updateText(description.value_or(String()));
        }
        checkPopupsAndOpen();
    } else if (code == u"noInternet" || code == u"custom") {
        if (showDesc && popup) popup->updateText(description.value_or(String()));
        checkPopupsAndOpen();
    } else {
        pimora::ScreenManager::Instance().gotoScreen(u"MainMenuScreen");
    }
}

void GraphicManager::checkPopupsAndOpen() {
    auto& screens = pimora::ScreenManager::Instance();
    const String current = screens.currentScreenID();
    // A popup is known by "Popup" in its ID, case included: "MainMenuScreen" has none, so the
    // error popup opens over it directly. The second test is needed because the error popup's own
    // ID matches too, and it would otherwise be closed only to be opened again.
    if (current.find(u"Popup") == String::npos || current == ErrorPopupView::ID) {
        openErrorPopup();
        return;
    }
    // Another popup is up: it closes now, and the error popup opens once it has gone.
    if (const auto& popup = Globals::errorPopup()) popup->setEnableClick(false);
    // The popup in the way first ends its own work in clear, while its ID is still at hand;
    // clearPopup then takes it down.
    screens.getScreenByID(current)->clear();
    screens.clearPopup();
    pimora::TimerUtils::setTimeOut(
        [] {
            // The timer holds no pointer to the manager but looks it up when it fires, so nothing
            // happens if the manager is gone by then.
            if (auto* self = platform::ProcessState::find<GraphicManager>()) self->openErrorPopup();
        },
        REOPEN_DELAY_MS);
}

void GraphicManager::openErrorPopup() {
    auto& screens = pimora::ScreenManager::Instance();
    const auto& popup = Globals::errorPopup();
    // Taps were switched off if the opening had to wait for another popup, so they must come back
    // on here, whichever way led to this call.
    if (popup) popup->setEnableClick(true);
    if (screens.currentScreenID() == ErrorPopupView::ID) {
        // Shown already: it keeps the screen under it and takes the new text and taps again.
        screens.getScreenByID(ErrorPopupView::ID)->reset();
        return;
    }
    screens.gotoScreen(ErrorPopupView::ID);
}

void GraphicManager::resizeEditArea(double keyboardTop) {
    if (currentEditArea) currentEditArea->resize(keyboardTop);
}

double GraphicManager::getBgWdt() const {
    // A width cannot be made up without a card, so this throws where resizeEditArea just does
    // nothing.
    if (!currentEditArea) throw platform::TypeError(u"there is no current card");
    return currentEditArea->width();
}

bool GraphicManager::keyboardOn() const {
    const auto& stage = pimora::GuiModuleSettings::STAGE_REF();
    if (!stage) return false;
    const platform::Rectangle& r = stage->softKeyboardRect();
    // One non-zero value is enough: a rectangle of 0, 600, 0, 0 counts as a keyboard, while no
    // stage at all counts as none.
    return r.x != 0 || r.y != 0 || r.width != 0 || r.height != 0;
}

}  // namespace lexiquill
