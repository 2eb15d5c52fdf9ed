/*
 * Shows a message popup whose text is refitted whenever it changes, and ties its taps and back key
 * to the time it is on show. init builds the picture and places the label, reset arms the tap
 * listener and the back function, and clear disarms both. A tap and the back key both end in
 * close, which runs clear and then has the screen manager drop the popup. The back function is
 * shared through BackManager, so clear empties that slot for whoever comes next.
 */
#include "lexiquill/screens/TextPopup.hpp"

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/events/MouseEvent.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(TextPopup, u"lexiquill.screens::TextPopup", &LexiquillPopup::staticClassInfo())

TextPopup::TextPopup(platform::MakeKey makeKey, const platform::String& id, const pimora::GuiTextQuickPtr& label)
    : LexiquillPopup(makeKey, id), _text(label), _originalFontSize(label->size()) {}

void TextPopup::init() {
    LexiquillPopup::init();
    popup = AppPictures::picture(u"msgBg");
    addChild(popup);
    addChild(_text);
    // Has to come after popup is set: without a picture updateText returns before any fitting.
    updateText(_text->text());
    setX(std::round((pimora::GuiModuleSettings::STAGE_WIDTH - popup->width()) / 2));
    setY(std::round((pimora::GuiModuleSettings::STAGE_HEIGHT - popup->height()) / 2));
}

void TextPopup::updateText(const platform::String& text) {
    // Starts again from the design size, so a short text that follows a long one is not left at
    // the shrunken size.
    _text->setTextSize(_originalFontSize);
    _text->setText(text);
    if (!popup) return;  // fitted when init runs
    const double left = popup->width() * 0.38;
    _text->setX(left);
    _text->setMaxWidth(popup->width() - left);
    // Run again after each size change, because a smaller font changes the label's height and so
    // its centred position.
    auto centre = [this] { _text->setY((popup->height() - _text->height()) / 2); };
    centre();
    // With a picture 500 wide and 200 high, the label starts at 190, wraps at 310 and shrinks
    // while it is taller than 190.
    while (_text->height() > popup->height() * 0.95 && _text->size() > 10) {
        _text->setTextSize(_text->size() - 2);
        centre();
    }
}

void TextPopup::reset() {
    LexiquillPopup::reset();
    if (enableClick) listenForTaps();
    // Held weakly, so the function stored in BackManager does not keep the popup alive.
    std::weak_ptr<TextPopup> weak = sharedAs<TextPopup>();
    BackManager::Instance().currBackFunction = [weak] {
        if (auto self = weak.lock()) self->onBack();
    };
}

void TextPopup::clear() {
    LexiquillPopup::clear();
    // Removing a listener that is not there does nothing, so a popup whose enableClick changed
    // while it was shown never keeps a stale tap listener.
    stopListeningForTaps();
    BackManager::Instance().currBackFunction = nullptr;
    // Over the Writer card (also while the Enrichment screen is up), back to editing.
    if (auto card = GraphicManager::Instance().currentEditArea; card && card->isWriterCard()) card->onEdit();
}

void TextPopup::onBack() {
    // With enableClick false the back function is still installed but leaves the popup open.
    if (enableClick) close();
}

void TextPopup::onTap() { close(); }

void TextPopup::close() {
    // Keep the popup alive through its own clear, whoever holds it.
    auto self = sharedAs<TextPopup>();
    clear();
    pimora::ScreenManager::Instance().clearPopup();
}

void TextPopup::listenForTaps() {
    pimora::ScreenManager::Instance().popupLayer()->addEventListener(platform::MouseEvent::CLICK,
                                                                    platform::bind(this, &TextPopup::onLayerClick));
}

void TextPopup::stopListeningForTaps() {
    pimora::ScreenManager::Instance().popupLayer()->removeEventListener(platform::MouseEvent::CLICK,
                                                                       platform::bind(this, &TextPopup::onLayerClick));
}

void TextPopup::onLayerClick(platform::MouseEvent&) { onTap(); }

}  // namespace lexiquill
