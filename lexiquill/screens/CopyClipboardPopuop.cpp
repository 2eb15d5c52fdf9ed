/*
 * Shows the "copied" message and closes it after a delay or on a tap or Back, whichever comes
 * first. reset starts the timer and the tap listener, and clear undoes both, so the two must stay
 * in step. delayId holds a value only while a timer is pending.
 */
#include "lexiquill/screens/CopyClipboardPopuop.hpp"

#include "lexiquill/gui/components/FromTranslator.hpp"
#include "lexiquill/managers/AdsManager.hpp"
#include "lexiquill/managers/BackManager.hpp"
#include "lexiquill/screens/PopupLabel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "pimora/utils/TimerUtils.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(CopyClipboardPopuop, u"lexiquill.screens::CopyClipboardPopuop",
                           &TextPopup::staticClassInfo())

CopyClipboardPopuop::CopyClipboardPopuop(platform::MakeKey makeKey)
    : TextPopup(makeKey, ID, PopupLabel::make(Globals::phrases()->copiedToClipboard, 55)) {}

void CopyClipboardPopuop::reset() {
    TextPopup::reset();
    listenForTaps();  // whatever enableClick says; the same listener is never added twice
    // reset may run again while the popup is up; the old timer would otherwise close it before the
    // new delay is over.
    if (delayId) pimora::TimerUtils::clearTimeOut(*delayId);
    // A weak pointer, so a pending timer does not keep the popup alive.
    std::weak_ptr<CopyClipboardPopuop> weak = sharedAs<CopyClipboardPopuop>();
    delayId = pimora::TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) {
                // This timer has fired, so its id is dropped before closing and clear has nothing
                // left to cancel.
                self->delayId.reset();
                self->close();
            }
        },
        CLOSE_DELAY_MS);
}

void CopyClipboardPopuop::clear() {
    TextPopup::clear();
    if (delayId) {
        pimora::TimerUtils::clearTimeOut(*delayId);
        delayId.reset();
    }
    stopListeningForTaps();
    BackManager::Instance().currBackFunction = nullptr;
    AdsManager::showInterstitial([] {});
    // Brings back the source pane that saveToClipboardText hid before opening this popup.
    if (const auto& pane = Globals::fromTranslate()) pane->show();
}

void CopyClipboardPopuop::onBack() { close(); }

void CopyClipboardPopuop::onTap() { close(); }

}  // namespace lexiquill
