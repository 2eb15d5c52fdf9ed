/*
 * Animates the loading display through a chain of events: arrival on the stage starts the fade,
 * the end of the fade starts the dot timer, and each tick arms the next. Removal breaks the chain.
 * The arrival and removal listeners replace each other, so once postConstruct has run one of the
 * two is registered at a time.
 */
#include "lexiquill/screens/LoadingScreen.hpp"

#include "lexiquill/screens/PopupLabel.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "lexiquill/settings/Phrases.hpp"
#include "lexiquill/assets/AppPictures.hpp"
#include "pimora/guiModule/screens/transitions/ITransitionFactory.hpp"
#include "pimora/guiModule/screens/types/TransitionsTypes.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/events/Event.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(LoadingScreen, u"lexiquill.screens::LoadingScreen", &pimora::GuiElement::staticClassInfo())

LoadingScreen::LoadingScreen(platform::MakeKey makeKey) : pimora::GuiElement(makeKey, u"loadingScreen") {
    _img = AppPictures::picture(u"msgBg");
    _text = PopupLabel::make(Globals::phrases()->loading, 55);
    _dots = PopupLabel::make(u"...", 55);
    _fadeT = pimora::ITransitionFactory::transition(pimora::TransitionsTypes::FADE);
}

void LoadingScreen::postConstruct() {
    pimora::GuiElement::postConstruct();
    addChild(_img);
    addChild(_text);
    addChild(_dots);
    _text->setX(_img->width() * 0.35);
    _text->setY((_img->height() - _text->height()) / 2);
    // Placed once, beside the text; the labels are left-aligned, so the dots grow to the right
    // without moving.
    _dots->setX(_text->x() + _text->width());
    _dots->setY(_text->y());
    addEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &LoadingScreen::onAdded));
}

void LoadingScreen::onAdded(platform::Event& e) {
    if (e.target() != this) return;
    removeEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &LoadingScreen::onAdded));
    addEventListener(platform::EventType::REMOVED_FROM_STAGE, platform::bind(this, &LoadingScreen::onRemoved));
    // Remembers which showing this fade belongs to. If the display leaves during showing 0 and
    // returns, the counter is 1 and the old fade's callback does nothing; otherwise two timer
    // chains could run, with _uid tracking only the later one.
    const uint32_t showing = _showing;
    std::weak_ptr<LoadingScreen> weak = sharedAs<LoadingScreen>();
    _fadeT->In(_img, FADE_SECONDS, [weak, showing] {
        if (auto self = weak.lock(); self && self->_showing == showing) self->onFadeEnd();
    });
}

void LoadingScreen::onRemoved(platform::Event& e) {
    if (e.target() != this) return;
    ++_showing;
    // Only the timer is cancelled here; a fade still running is made harmless by the new _showing
    // value.
    if (_uid) {
        pimora::TimerUtils::clearTimeOut(*_uid);
        _uid.reset();
    }
    removeEventListener(platform::EventType::REMOVED_FROM_STAGE, platform::bind(this, &LoadingScreen::onRemoved));
    addEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &LoadingScreen::onAdded));
}

void LoadingScreen::onFadeEnd() { startDotTimer(); }

void LoadingScreen::startDotTimer() {
    std::weak_ptr<LoadingScreen> weak = sharedAs<LoadingScreen>();
    _uid = pimora::TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) self->onDotTimer();
        },
        DOT_STEP_MS);
}

void LoadingScreen::onDotTimer() {
    // This timer has fired, so its id is dropped before startDotTimer stores the next one.
    _uid.reset();
    // _counter is the number of dots to write now, not the number on display. It starts at 3 while
    // the label already reads "...", so the first tick rewrites the same text and the second shows
    // a single dot.
    switch (_counter) {
    case 1:
        _dots->setText(u".");
        _counter = 2;
        break;
    case 2:
        _dots->setText(u"..");
        _counter = 3;
        break;
    case 3:
        _dots->setText(u"...");
        _counter = 1;
        break;
    default:
        _dots->setText(u".");
        _counter = 2;
        break;
    }
    startDotTimer();
}

}  // namespace lexiquill
