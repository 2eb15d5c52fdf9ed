/*
 * Shows a tutorial step as a background with typed text, an OK button, an optional close button
 * and a countdown that acts as OK by itself. reset builds these parts on three layers inside
 * m_content and release takes them apart; show and hide switch m_content rather than the window.
 * delayInSec has to follow setText, which cancels a countdown; the count waits for typing to end,
 * and a click or the count's end both send OK_CLICKED_EVENT. The exit popup covers the same
 * content and halts the countdown until onNo resumes it or onYes quits.
 */
#include "pimora/pimoraTutorialModule/tutorialUtils/TutorialWindow.hpp"

#include <cmath>

#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/pimoraTutorialModule/PimoraTutorialModule.hpp"
#include "pimora/pimoraTutorialModule/parser/TutorialParser.hpp"
#include "pimora/pimoraTutorialModule/settings/TutorialSettings.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Shape.hpp"
#include "platform/events/TimerEvent.hpp"

namespace pimora {

using platform::String;
using S = TutorialSettings;

PLATFORM_DEFINE_CLASS_INFO(TutorialWindow, u"pimoraTutorialModule.tutorialUtils::TutorialWindow",
                           &GuiElement::staticClassInfo())

namespace {

int32_t scaled(double v) { return ScalingFactors::getScaleNum(v); }

// Internal parts are placed in pixels.
template <class T>
void placePixels(T& element, double x, double y) {
    // Autoscaling is switched off before the position is set, so that x and y are taken as the
    // pixels given.
    element.setAutoscaleXY(false);
    element.setX(x);
    element.setY(y);
}

}  // namespace

TutorialWindow::TutorialWindow(platform::MakeKey makeKey, Key) : GuiElement(makeKey, String()) {}

void TutorialWindow::postConstruct() {
    GuiElement::postConstruct();
    reset();
}

std::shared_ptr<TutorialWindow> TutorialWindow::InstancePtr() {
    return platform::ProcessState::shared<TutorialWindow>([] { return platform::make<TutorialWindow>(Key{}); });
}

TutorialWindow& TutorialWindow::Instance() { return *InstancePtr(); }

// A null result and an exception from the atlas are treated alike: both fall back to draw, so a
// missing asset does not stop the window from being built.
platform::DisplayObjectPtr TutorialWindow::picture(const String& asset,
                                                   const std::function<platform::DisplayObjectPtr()>& draw) {
    platform::BitmapPtr found;
    try {
        found = AssetsManager::getImg(asset, S::TUTORIAL_SPRITE_ATLAS_NAME);
    } catch (const std::exception&) {
        found = nullptr;
    }
    if (found) return found;
    return draw();
}

platform::DisplayObjectPtr TutorialWindow::drawnButton() {
    auto shape = platform::make<platform::Shape>();
    platform::Graphics& g = shape->graphics();
    g.lineStyle(WINDOW_OUTLINE_THICKNESS, BUTTON_OUTLINE_COLOR);
    g.beginFill(WINDOW_COLOR);
    g.drawRoundRect(0, 0, WINDOW_WIDTH * 0.15, WINDOW_WIDTH * 0.07, WINDOW_ROUND_RADIOUS, WINDOW_ROUND_RADIOUS);
    g.endFill();
    return DrawingTools::CreateBitmap(*shape);
}

GuiButtonWithBackgroundPtr TutorialWindow::makeButton(const String& label, std::function<void()> onClick) {
    platform::DisplayObjectPtr content = picture(S::TUTORIAL_WINDOW_OK_BTN_ASSET, [this] { return drawnButton(); });
    auto button = platform::make<GuiButtonWithBackground>(content, std::move(onClick), String(), label, S::TEXT_SIZE,
                                                          S::TEXT_COLOR, S::TEXT_FONT, GuiButtonWithBackground::NO_VALUE,
                                                          0, false);
    button->setAutoscaleXY(false);
    return button;
}

void TutorialWindow::release() {
    stopCountdown();
    if (m_countdownLabel) m_countdownLabel->destroy();
    if (m_typingText) {
        // Undoes the bind made in reset, before the text is destroyed, so that an old text can no
        // longer start a countdown in this window.
        m_typingText->removeEventListener(TypingText::COMPLETE_TYPING, platform::bind(this, &TutorialWindow::onTypingComplete));
        m_typingText->destroy();
    }
    if (m_okButton) m_okButton->destroy();
    if (m_closeButton) m_closeButton->destroy();
    if (m_content && m_content->parent() == this) removeChild(m_content);
    m_countdownLabel.reset();
    m_typingText.reset();
    m_okButton.reset();
    m_closeButton.reset();
    m_content.reset();
    m_backgroundLayer.reset();
    m_buttonLayer.reset();
    m_textLayer.reset();
    m_background.reset();
}

void TutorialWindow::reset() {
    // Starts from nothing, so a second reset replaces the parts and cuts short any typing or
    // countdown. The exit popup is not among these parts and is kept.
    release();
    m_content = platform::make<platform::Sprite>();
    m_backgroundLayer = platform::make<platform::Sprite>();
    m_buttonLayer = platform::make<platform::Sprite>();
    m_textLayer = platform::make<platform::Sprite>();
    // The order of adding is the order of stacking: background at the back, then buttons, then
    // text.
    m_content->addChild(m_backgroundLayer);
    m_content->addChild(m_buttonLayer);
    m_content->addChild(m_textLayer);
    addChild(m_content);

    m_countdownLabel = platform::make<GuiTextQuick>(String(), S::TEXT_SIZE, S::TEXT_COLOR, S::TEXT_FONT);
    m_typingText = platform::make<TypingText>(String(), 2, true, S::TEXT_SIZE, S::TEXT_COLOR, S::TEXT_FONT);
    m_typingText->addEventListener(TypingText::COMPLETE_TYPING, platform::bind(this, &TutorialWindow::onTypingComplete));

    // The window owns the button and the button keeps this callback, so a shared pointer here
    // would form a cycle.
    std::weak_ptr<TutorialWindow> weak = sharedAs<TutorialWindow>();
    m_okButton = makeButton(u"ok", [weak] {
        if (auto self = weak.lock()) self->onOkButtonClick();
    });

    m_background = picture(S::TUTORIAL_WINDOW_ASSET, [] {
        auto shape = platform::make<platform::Shape>();
        platform::Graphics& g = shape->graphics();
        g.lineStyle(WINDOW_OUTLINE_THICKNESS, WINDOW_OUTLINE_COLOR);
        g.beginFill(WINDOW_COLOR);
        g.drawRoundRect(0, 0, scaled(WINDOW_WIDTH), scaled(WINDOW_HEIGHT), scaled(WINDOW_ROUND_RADIOUS),
                        scaled(WINDOW_ROUND_RADIOUS));
        g.endFill();
        return platform::DisplayObjectPtr(DrawingTools::CreateBitmap(*shape));
    });
    m_backgroundLayer->addChild(m_background);
    // The background is measured first because the button and the countdown are placed from its
    // size, whether it came from the atlas or was drawn. With a width of 400 and a button 61 wide,
    // the button's x is 169.
    const double bgW = m_background->width(), bgH = m_background->height();
    m_buttonLayer->addChild(m_okButton);
    placePixels(*m_okButton, std::trunc((bgW - m_okButton->width()) / 2), bgH - m_okButton->height() - scaled(50));

    if (S::ENABLE_QUIT_TUTORIAL) {
        platform::DisplayObjectPtr closePicture = picture(S::TUTORIAL_WINDOW_CLOSE_ASSET, [] {
            const double r = WINDOW_WIDTH * 0.07;
            auto holder = platform::make<platform::Sprite>();
            auto circle = platform::make<platform::Shape>();
            circle->graphics().lineStyle(WINDOW_OUTLINE_THICKNESS, BUTTON_OUTLINE_COLOR);
            circle->graphics().beginFill(WINDOW_COLOR);
            circle->graphics().drawCircle(r, r, r);
            circle->graphics().endFill();
            holder->addChild(circle);
            auto x = platform::make<GuiTextQuick>(u"X");
            x->setAutoscaleXY(false);
            x->setX(std::trunc(r - x->width() / 2));
            x->setY(std::trunc(r - x->height() / 2));
            holder->addChild(x);
            platform::DisplayObjectPtr bitmap = DrawingTools::CreateBitmap(*holder);
            x->destroy();
            return bitmap;
        });
        // The callback captures nothing: the parser is looked up at the click, and a click without
        // a parser does nothing.
        m_closeButton = platform::make<GuiButtonWithBackground>(
            closePicture,
            [] {
                if (auto parser = TutorialParser::InstancePtr()) parser->showExitPopup(&PimoraTutorialModule::quitTutorials);
            },
            String(), String(), S::TEXT_SIZE, S::TEXT_COLOR, S::TEXT_FONT, GuiButtonWithBackground::NO_VALUE, 0, false);
        m_buttonLayer->addChild(m_closeButton);
        placePixels(*m_closeButton, ScalingFactors::getScaleRealNum(CLOSE_ASSET_X_DISPLACEMENT),
                    ScalingFactors::getScaleRealNum(CLOSE_ASSET_Y_DISPLACEMENT));
    }

    m_textLayer->addChild(m_typingText);
    m_textLayer->addChild(m_countdownLabel);
    placePixels(*m_countdownLabel, bgW - m_countdownLabel->width() - scaled(40), bgH - scaled(70));
    placePixels(*m_typingText, scaled(50), scaled(50));
    m_typingText->startTyping();
    m_typingText->setMaxWidth(0.8 * width());
}

void TutorialWindow::show() {
    // Brings back a button that okAnnotation hid for an empty text, so show has to come before
    // okAnnotation when a step should have no button.
    if (m_okButton) {
        m_okButton->setVisible(true);
        m_okButton->setEnable(true);
    }
    if (m_content) m_content->setVisible(true);
}

void TutorialWindow::hide() {
    // Without this the countdown would run on behind a hidden window and send OK.
    stopCountdown();
    if (m_content) m_content->setVisible(false);
}

bool TutorialWindow::isVisible() const { return m_content && m_content->visible(); }

void TutorialWindow::setText(const String& text) {
    stopCountdown();
    if (m_typingText) m_typingText->textType(text);
}

void TutorialWindow::okAnnotation(const String& text) {
    if (!m_okButton) return;
    // Empty text means no button. Other text changes only the caption and does not bring a hidden
    // button back; show does that.
    if (text.empty()) {
        m_okButton->setEnable(false);
        m_okButton->setVisible(false);
    } else {
        m_okButton->setText(text);
    }
}

void TutorialWindow::location(uint32_t value) {
    static constexpr const char16_t* alignments[] = {
        GuiElementAlignmentMethods::STAGE_TOP_LEFT,     GuiElementAlignmentMethods::STAGE_TOP_CENTER,
        GuiElementAlignmentMethods::STAGE_TOP_RIGHT,    GuiElementAlignmentMethods::STAGE_BOTTOM_LEFT,
        GuiElementAlignmentMethods::STAGE_BOTTOM_CENTER, GuiElementAlignmentMethods::STAGE_BOTTOM_RIGHT,
        GuiElementAlignmentMethods::STAGE_MIDDLE_CENTER};
    // 0 is top left, 4 is bottom centre and 6 is the middle; 7 or more leaves the alignment as it
    // was.
    if (value < std::size(alignments)) setAlign(alignments[value]);
}

void TutorialWindow::delayInSec(uint32_t seconds) {
    if (seconds == 0) return;
    // Counted in two ticks per second and widened before doubling, so large values do not wrap: 3
    // seconds give 6 ticks.
    m_remaining = 2 * int64_t(seconds);
    // While the text is still being typed the wish is only noted, and onTypingComplete starts the
    // count.
    if (m_typingText && m_typingText->isTyping())
        m_startWaitsForTyping = true;
    else
        startCountdown();
}

void TutorialWindow::onTypingComplete(platform::Event&) {
    if (!m_startWaitsForTyping) return;
    m_startWaitsForTyping = false;
    // Typing can end behind the exit popup; the start is then left to onNo.
    if (m_popupOpen)
        m_startOnResume = true;
    else
        startCountdown();
}

void TutorialWindow::startCountdown() {
    if (m_countdown) m_countdown->stop();
    m_countdown = std::make_shared<platform::Timer>(TICK_MS, m_remaining);
    std::weak_ptr<TutorialWindow> weak = sharedAs<TutorialWindow>();
    m_countdown->addEventListener(platform::TimerEvent::TIMER, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->onTick();
    });
    m_countdown->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [weak](platform::Event&) {
        if (auto self = weak.lock()) self->onCountdownComplete();
    });
    m_countdown->start();
}

void TutorialWindow::stopCountdown() {
    if (m_countdown) {
        m_countdown->stop();
        m_countdown.reset();
    }
    // The pending starts are dropped too, or the end of typing or onNo could start a count that
    // was cancelled.
    m_startWaitsForTyping = false;
    m_startOnResume = false;
    if (m_countdownLabel) m_countdownLabel->setText(String());
}

void TutorialWindow::onTick() {
    // The label is set before the count goes down, so 6 ticks read 3, 3, 2, 2, 1, 1.
    if (m_countdownLabel)
        m_countdownLabel->setText(platform::Number::toString(std::ceil(double(m_remaining) / 2)));
    --m_remaining;
}

void TutorialWindow::onCountdownComplete() {
    m_remaining = 0;
    if (m_countdownLabel) m_countdownLabel->setText(String());
    // Hidden before the event goes out, so that a window shown again by a listener is not hidden
    // afterwards.
    hide();
    onOkButtonClick();
}

void TutorialWindow::onOkButtonClick() {
    // Comes before the event because a listener may set up a new countdown, which must not be
    // stopped here.
    stopCountdown();
    dispatchEvent(std::make_shared<platform::Event>(OK_CLICKED_EVENT));
}

// Works without a parser too: the markers are then left alone, but the done flag, the mouse and
// the window are still settled.
void TutorialWindow::FinishTutorial() {
    stopCountdown();
    if (auto parser = TutorialParser::InstancePtr()) parser->disposeAllMarkers();
    S::TUTORIAL_DONE = true;
    S::ENABLE_MOUSE(true);
    hide();
}

void TutorialWindow::showExitPopup(const TutorialExitDescriptorPtr& exit, const std::function<void()>& quit) {
    if (auto parser = TutorialParser::InstancePtr()) parser->invokePauseFunction();
    if (!m_content) return;
    m_buttonLayer->setVisible(false);
    m_textLayer->setVisible(false);
    // Stopped but kept, so that onNo can start the same timer again. m_popupOpen makes
    // onTypingComplete hold back a count that has not begun.
    if (m_countdown) m_countdown->stop();
    m_popupOpen = true;
    // Built once and kept: later calls show the same texts and use the first quit, whatever they
    // pass.
    if (!m_exitPopup) {
        m_quit = quit;
        m_exitPopup = platform::make<GuiElement>();
        m_exitPopup->addChild(DrawingTools::CreateBitmap(*m_backgroundLayer));
        std::weak_ptr<TutorialWindow> weak = sharedAs<TutorialWindow>();
        const String yes = exit ? exit->okAnnotation : String();
        const String no = exit ? exit->cancelAnnotation : String();
        m_yesButton = makeButton(yes, [weak] {
            if (auto self = weak.lock()) self->onYes();
        });
        m_noButton = makeButton(no, [weak] {
            if (auto self = weak.lock()) self->onNo();
        });
        auto row = platform::make<GuiElement>();
        row->addChild(m_yesButton);
        row->addChild(m_noButton);
        placePixels(*m_noButton, m_yesButton->x() + m_yesButton->width() + scaled(20), 0);
        m_exitPopup->addChild(row);
        // The row has to be in the popup before it can align to its parent. Autoscaling is
        // switched off afterwards, so that the lift by scaled(50) is in pixels.
        row->setAlign(GuiElementAlignmentMethods::PARENT_BOTTOM_CENTER);
        row->setAutoscaleXY(false);
        row->setY(row->y() - scaled(50));
        auto question = platform::make<GuiTextQuick>(exit ? exit->text : String(), S::TEXT_SIZE, S::TEXT_COLOR,
                                                     S::TEXT_FONT);
        question->setMaxWidth(0.8 * m_backgroundLayer->width());
        m_exitPopup->addChild(question);
        placePixels(*question, scaled(50), scaled(50));
    }
    m_exitPopup->setVisible(true);
    m_content->addChild(m_exitPopup);
}

void TutorialWindow::onYes() {
    // The local copy keeps the function valid if quitting changes m_quit. Quitting may also take
    // the window apart, hence the checks on m_exitPopup and m_content after it.
    const std::function<void()> quit = m_quit;
    if (quit) quit();
    if (m_exitPopup) {
        m_exitPopup->setVisible(false);
        if (m_content && m_exitPopup->parent() == m_content.get()) m_content->removeChild(m_exitPopup);
    }
    m_popupOpen = false;
    if (auto parser = TutorialParser::InstancePtr()) parser->invokeYesFunction();
}

void TutorialWindow::onNo() {
    m_popupOpen = false;
    if (m_content) {
        m_buttonLayer->setVisible(true);
        m_textLayer->setVisible(true);
    }
    // A halted timer goes on; if typing ended while the popup was up, the count starts now. If the
    // text is still being typed, onTypingComplete will start it.
    if (m_countdown)
        m_countdown->start();
    else if (m_startOnResume) {
        m_startOnResume = false;
        startCountdown();
    }
    if (m_exitPopup) {
        m_exitPopup->setVisible(false);
        if (m_content && m_exitPopup->parent() == m_content.get()) m_content->removeChild(m_exitPopup);
    }
    if (auto parser = TutorialParser::InstancePtr()) {
        parser->invokeContinueFunction();
        parser->invokeNoFunction();
    }
}

void TutorialWindow::destroy() {
    GuiElement::destroy();
    // From here the parts are null, and show, hide, setText and okAnnotation have nothing to act
    // on until reset builds new ones.
    release();
    m_popupOpen = false;
}

}  // namespace pimora
