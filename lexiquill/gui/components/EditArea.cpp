/*
 * Runs the text card in three layouts: plain, correction mode with the choices panel, and
 * shortened above the soft keyboard. check() sends the text to TextParserManager, replace() takes
 * marked HTML, a tapped mark goes through onLink() to showCorrections(), and onEdit() returns to
 * typing. Stage and focus events lead to showKeybord() and hideKeybord(). m_enable bars the
 * keyboard layouts during correction mode and m_isOpen tells whether one is open. The copy and
 * share buttons move between two rows, so hideCorrections() has to bring them back.
 */
#include "lexiquill/gui/components/EditArea.hpp"

#include <algorithm>
#include <cmath>

#include "lexiquill/gui/buttons/CopyTextBtn.hpp"
#include "lexiquill/gui/buttons/CorrectionBtn.hpp"
#include "lexiquill/gui/buttons/DisplayKeyboardBtn.hpp"
#include "lexiquill/gui/buttons/EnrichmentBtn.hpp"
#include "lexiquill/gui/buttons/MenuBtn.hpp"
#include "lexiquill/gui/buttons/ShareBtn.hpp"
#include "lexiquill/gui/components/ChoicesPanel.hpp"
#include "lexiquill/interfaces/EnrichmentView.hpp"
#include "lexiquill/managers/TextParserManager.hpp"
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/animationUtils/TweenFactory.hpp"
#include "pimora/animationUtils/ease/Ease.hpp"
#include "pimora/animationUtils/ease/Linear.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "pimora/utils/TimerUtils.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/SoftKeyboardEvent.hpp"
#include "platform/events/TextEvent.hpp"
#include "platform/extensions/ExtensionContext.hpp"
#include "platform/text/TextField.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EditArea, u"lexiquill.gui.components::EditArea", &EditAreaAbstrcat::staticClassInfo())

namespace {
// The result is a whole int32_t, which is why layOutBottomRow() has to spell out std::min<double>.
int32_t s(double n) { return pimora::ScalingFactors::getScaleNum(n); }
std::shared_ptr<pimora::Logger> logger() { return pimora::LoggerFactory::fromClass(EditArea::staticClassInfo()); }
}  // namespace

EditArea::EditArea(platform::MakeKey makeKey, const platform::String& id, double inputTextY)
    : EditAreaAbstrcat(makeKey, id), m_inputTextY(inputTextY) {
    using pimora::GuiModuleSettings;
    m_g = Globals::EDIT_AREA_INNER_X_GAP;
    m_w = GuiModuleSettings::STAGE_WIDTH - Globals::LEFT_GAP;
    // The menu button's stage bottom, from its picture (its origin is its centre).
    double menuBottom = 0;
    if (const auto& menu = Globals::menuBtn()) menuBottom = pimora::GeometricTools::getStageY(*menu) + menu->height() / 2;
    // The menu button's place is read only here, so it must stand where it belongs before the card
    // is built. A stage of 1920, a menu bottom of 160, two gaps of 20, a menu gap of 30 and a
    // banner of 100 leave 1590.
    m_h = GuiModuleSettings::STAGE_HEIGHT - menuBottom - 2 * s(20) - Globals::MENU_BTN_GAP - Globals::BANNER_HEIGHT;

    // 1. The white card, drawn once and cached.
    bg = platform::make<platform::Sprite>();
    // Drawn only here; the other layouts set or tween the sprite's height.
    bg->graphics().beginFill(0xFFFFFF);
    bg->graphics().drawRoundRect(0, 0, m_w, m_h, s(80), s(80));
    bg->graphics().endFill();
    bg->setCacheAsBitmap(true);

    // 2. The bottom row, sized by an invisible rectangle W wide and as high as the full check button.
    m_copyTextBtn = platform::make<CopyTextBtn>();
    m_shareBtn = platform::make<ShareBtn>();
    // The callback holds a bare this, so the button must not outlive the card; the same goes for
    // the Enrichment button.
    m_correctionBtn = platform::make<CorrectionBtn>(u"", [this] { check(); });
    // Every layout keeps this full height for the row, even while the check button is closed.
    m_rowHeight = m_correctionBtn->openHeight();
    m_bottomPanel = platform::make<pimora::GuiElement>();
    // The rectangle only sizes the row: taps on it go to what lies beneath (the keyboard button).
    m_bottomPanel->setMouseEnabled(false);
    m_bottomPanel->addChild(pimora::ShapeFactory::createRect(m_w, m_rowHeight, 0, 0));
    m_bottomPanel->addChild(m_copyTextBtn);
    m_bottomPanel->addChild(m_shareBtn);
    m_bottomPanel->addChild(m_correctionBtn);
    // With a card of 1590, a row of 150 and a gap of 30 the row starts at 1410.
    m_rowY = m_h - m_rowHeight - m_g;

    // 3. The keyboard button.
    m_closeBtn = platform::make<DisplayKeyboardBtn>();
    m_closeBtnY = m_h - m_g - m_closeBtn->height();

    // 4. Built, not shown.
    m_enrichmentBtn = platform::make<EnrichmentBtn>([this] { openEnrichment(); });
    m_enrichmentPanel = platform::make<platform::Sprite>();
    m_enrichmentPanel->setMouseEnabled(false);
    m_enrichmentRowSize = pimora::ShapeFactory::createRect(m_w, m_enrichmentBtn->height(), 0, 0);
    // showCorrections() computes the panel's place from the same 0.3 of the card's height; the two
    // must change together.
    m_correctionArea = platform::make<ChoicesPanel>(u"correctionArea", m_w - 2 * m_g, 0.3 * m_h, m_closeBtn->width());

    // 5. The field.
    const double fieldWidth = std::trunc((m_w - 2 * m_g) / GuiModuleSettings::SCALING_FACTOR()) - 3;
    // Reaches from the field's top to the row's: 1590 - 200 - 150 - 30 = 1210. showKeybord() later
    // overwrites this with the height it finds.
    m_initTextFieldHeight = m_h - m_inputTextY - m_rowHeight - m_g;
    m_input = platform::make<pimora::GuiInputText>(fieldWidth, 40, 0x888888, Globals::defInputTextFont, false, nullptr,
                                                   u"", m_initTextFieldHeight);
    m_input->setMultiline(true);
    auto& field = *m_input->textField();
    field.setWordWrap(true);
    field.setType(platform::TextFieldType::INPUT);
    field.setSelectable(true);
    field.setHeight(m_initTextFieldHeight);
    m_input->setX(m_g - 13);
    m_input->setY(m_inputTextY);

    // 6. The field asks for the soft keyboard (while it is editable).
    field.setNeedsSoftKeyboard(true);
    if (auto stage = GuiModuleSettings::STAGE_REF()) stage->setNeedsSoftKeyboard(true);

    // 7. The scroll indicator: a thumb only, no pointer input, hidden until text is typed.
    m_scrollHGT = m_rowY - m_inputTextY;
    m_thumb = platform::make<platform::Sprite>();
    drawThumb(m_scrollHGT);
    // The scroll bar's factory ignores the length it is given and returns this one sprite; the
    // lambda holds its own pointer to it, not the card.
    platform::SpritePtr thumb = m_thumb;
    m_scrollbar = platform::make<pimora::GuiScrollBarLogic>(
        m_scrollHGT, s(15), [thumb](double) -> platform::DisplayObjectPtr { return thumb; }, nullptr, nullptr, nullptr,
        false, u"", 5);
    m_scrollbar->setEnableMouse(false);
    m_scrollbar->setVisible(false);
    m_scrollbar->setX(m_input->x() + m_input->width());
    m_scrollbar->setY(m_inputTextY);

    // 8. Stacking, bottom to top. The keyboard button stands above the field, which in correction
    // mode reaches down over its picture; the rows, put on top later, let taps through beside
    // their buttons.
    addChild(bg);
    addChild(m_bottomPanel);
    addChild(m_input);
    addChild(m_scrollbar);
    addChild(m_closeBtn);
    layOutBottomRow();
}

void EditArea::postConstruct() {
    EditAreaAbstrcat::postConstruct();
    // 9. Listeners: the field's link, text-input and scroll events; the keyboard button's click.
    auto& field = *m_input->textField();
    field.addEventListener(platform::TextEvent::LINK, platform::bind(this, &EditArea::onLink));
    field.addEventListener(platform::TextEvent::TEXT_INPUT, platform::bind(this, &EditArea::onTextInput));
    field.addEventListener(platform::EventType::SCROLL, platform::bind(this, &EditArea::onScroll));
    m_closeBtn->addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &EditArea::onKeyboardButton));
    // The soft-keyboard layout.
    field.addEventListener(platform::FocusEvent::FOCUS_IN, platform::bind(this, &EditArea::onFocusIn));
    field.addEventListener(platform::FocusEvent::FOCUS_OUT, platform::bind(this, &EditArea::onFocusOut));
    // Only activation is heard at first. onKeyboardActivate() adds the deactivation listener, and
    // onFocusOut() brings this one back.
    listenStage(platform::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, true);
}

void EditArea::drawThumb(double length) {
    auto& g = m_thumb->graphics();
    g.clear();
    g.beginFill(Globals::regularColor);
    g.drawRoundRect(0, 5, s(15), length, 0.15 * length, 0.15 * length);
    g.endFill();
}

void EditArea::layOutBottomRow() {
    // The constructor's positions of the row, its three buttons and the keyboard button.
    m_correctionBtn->setX((m_w - m_correctionBtn->width()) / 2);
    m_correctionBtn->setY(0);
    // On a card 1000 wide with buttons of 80 the limit of 190 applies: copy stands at 230 and
    // share at 690. On one 500 wide d is 170, and the buttons touch the edges at 0 and 420.
    const double d = std::min<double>(s(190), (m_w - m_copyTextBtn->width() - m_shareBtn->width()) / 2);
    m_copyTextBtn->setX(m_w / 2 - d - m_copyTextBtn->width());
    m_shareBtn->setX(m_w / 2 + d);
    m_copyTextBtn->setY((m_rowHeight - m_copyTextBtn->height()) / 2);
    m_shareBtn->setY((m_rowHeight - m_shareBtn->height()) / 2);
    m_bottomPanel->setX(0);
    m_bottomPanel->setY(m_rowY);
    m_closeBtn->setX(m_g);
    m_closeBtn->setY(m_closeBtnY);
}

void EditArea::setFieldHeight(double h) {
    m_input->textField()->setHeight(h);
}

void EditArea::fitFieldAbove(double bottom) {
    // Heights count from the field's top, not the card's: a long text must stop above the row,
    // and its last lines must scroll into view.
    const double h = bottom - m_input->y();
    setFieldHeight(h);
    // onTextInput() divides by this height, so it has to follow the field.
    m_scrollHGT = h;
    m_scrollbar->setTotalLength(h);
}

// --- the card as the managers see it

void EditArea::reset() {
    m_showingKeybord = false;
    hideCorrections();
    // hideCorrections() leaves the keyboard button open, so closing it must come after.
    m_closeBtn->close();
}

void EditArea::autoFocus() {
    // A card off the stage must not raise the keyboard.
    if (stage()) m_input->textField()->requestSoftKeyboard();
}

void EditArea::replace(const platform::String& html) {
    // showCorrections() looks for marks in this copy, since the field's own HTML may carry an
    // emphasised mark.
    colorfulText = html;
    m_input->textField()->setHtmlText(html);
}

platform::String EditArea::text() const { return m_input->textField()->text(); }

void EditArea::perfectText() { pimora::ScreenManager::Instance().gotoScreen(u"NoErrorsPopup"); }

void EditArea::check() {
    // The field stops taking input and asking for the keyboard until onEdit() restores both, so
    // typing cannot shift the text under its marks.
    m_input->textField()->setType(platform::TextFieldType::DYNAMIC);
    m_input->textField()->setNeedsSoftKeyboard(false);
    TextParserManager::Instance().parseText(m_input->textField()->text());
}

void EditArea::onLink(platform::TextEvent& e) {
    // The link's text is the correction's ID. The HTML can still show a mark whose entry has left
    // wordsByID, so both lookups must succeed.
    auto correction = CorrectionDesc::getByID(e.text);
    if (!correction || !TextParserManager::Instance().wordsByID.count(correction->eventID)) {
        logger()->warn(u"A tap on a mark that is no longer open: " + e.text);
        return;
    }
    showCorrections(correction);
}

// Enters correction mode, or moves to another mark while already in it. The mark is looked up
// before any state changes, so a null or closed correction leaves the card as it was.
void EditArea::showCorrections(const std::shared_ptr<CorrectionDesc>& c) {
    auto& parser = TextParserManager::Instance();
    const auto found = c ? parser.wordsByID.find(c->eventID) : parser.wordsByID.end();
    if (found == parser.wordsByID.end()) {
        logger()->warn(u"No open mark for the correction " + (c ? c->eventID : platform::String(u"(none)")));
        return;
    }
    const auto mark = found->second;

    // 1.
    m_enable = false;
    m_showingCorrections = true;
    currentCorrectionDesc = c;
    // 2. The enrichment row takes the copy button, the share place and the Enrichment button.
    m_enrichmentPanel->removeChildren();
    m_enrichmentPanel->addChild(m_enrichmentRowSize);
    m_enrichmentPanel->addChild(m_copyTextBtn);
    m_enrichmentPanel->addChild(m_shareBtn);
    m_enrichmentPanel->addChild(m_enrichmentBtn);
    // 3. An open keyboard layout closes with it: nothing is held back any more.
    m_bottomPanel->setVisible(false);
    if (m_isOpen || m_showingKeybord) {
        m_showingKeybord = false;
        m_correctionBtn->enable = true;
        m_copyTextBtn->enable = true;
    }
    m_isOpen = false;
    // An open keyboard layout may have shortened the card.
    bg->setHeight(m_h);
    m_correctionBtn->setVisible(false);
    // 4, 5.
    const StatusParams p = m_correctionArea->update(c->type, c);
    // A spelling correction offers no enrichment. A missing type counts as any other type and
    // leaves the button enabled.
    if (c->type && *c->type == u"spelling") {
        m_enrichmentBtn->disable();
    } else {
        m_enrichmentBtn->enable();
        m_enrichmentBtn->update(p);
    }
    // 6, 7.
    addChild(m_correctionArea);
    addChild(m_enrichmentPanel);
    // A card of 1590 has a panel of 477, which starts at 1083 and ends 30 above the card's bottom.
    const double panelY = m_h - 0.3 * m_h - s(30);
    m_correctionArea->setX(m_g);
    m_correctionArea->setY(panelY);
    // 8.
    const double fullHeight = m_correctionBtn->openHeight();
    const double enrichY = fullHeight / 2;
    const double enrichH = m_enrichmentBtn->height();
    m_enrichmentBtn->setX(m_correctionBtn->x() - m_enrichmentBtn->width() / 2);
    m_enrichmentBtn->setY(enrichY);
    m_copyTextBtn->setY(enrichY + (enrichH - m_copyTextBtn->height()) / 2);
    m_shareBtn->setY(enrichY + (enrichH - m_shareBtn->height()) / 2);
    // With a check button of 150 and an Enrichment button of 90, enrichY is 75 and the row 165
    // high; under a panel at 1083 it starts at 1083 - 30 - 165 = 888.
    const double rowHeight = std::max(m_enrichmentRowSize->height(), enrichY + enrichH);
    m_enrichmentPanel->setX(0);
    m_enrichmentPanel->setY(panelY - s(30) - rowHeight);
    // 9.
    m_closeBtn->open();
    // The keyboard button is a child of the card, not of the row, so the row's y is added: 888 +
    // 75 + (90 - 80) / 2 = 968 for a button 80 high.
    m_closeBtn->setY(m_enrichmentPanel->y() + enrichY + (enrichH - m_closeBtn->height()) / 2);
    // 10.
    fitFieldAbove(m_enrichmentPanel->y());
    // 11. The current mark emphasised in what the field shows; colorfulText keeps the plain form.
    const platform::String& marked = colorfulText ? *colorfulText : platform::String();
    // Searched in the plain form on every call, so the emphasis of the previous mark does not pile
    // up.
    const size_t p0 = marked.find(mark->wordWrap);
    platform::String shown = marked;
    if (p0 != platform::String::npos) shown.replace(p0, mark->wordWrap.size(), mark->wordWrapSign);
    m_input->textField()->setHtmlText(shown);
    parser.currentWord = mark;
    // 12.
    scrollToMark(p0 == platform::String::npos ? 0 : static_cast<long>(p0), mark->originalWord);
}

// A position in the HTML does not fit the plain text, so the word is counted instead. If the mark
// is the second "cat" of "the cat saw the cat", the stripped text before it holds one, k is 1, and
// occurrence 2 is found at index 16.
void EditArea::scrollToMark(long htmlPos, const platform::String& word) {
    auto& field = *m_input->textField();
    const platform::String before = colorfulText ? colorfulText->substr(0, htmlPos) : platform::String();
    const int32_t k = TextParserManager::countOccurenciesOnHTML(TextParserManager::removeTags(before), word);
    const int32_t i = TextParserManager::finIndexOfSpecificOccurence(field.text(), word, k + 1);
    // Line indexes count from 0 and scrollV from 1.
    field.setScrollV(static_cast<int>(field.getLineIndexOfChar(i)) + 1);
}

// Leaves correction mode. reset() and onEdit() also call it when no correction is shown, hence the
// parent checks before each removal.
void EditArea::hideCorrections() {
    // 1.
    m_enable = true;
    m_isOpen = false;
    m_showingCorrections = false;
    bg->setHeight(m_h);
    m_correctionBtn->setVisible(true);
    setFieldHeight(m_initTextFieldHeight);
    // 2.
    if (m_enrichmentPanel->parent()) m_enrichmentPanel->parent()->removeChild(m_enrichmentPanel);
    if (m_enrichmentBtn->parent()) m_enrichmentBtn->parent()->removeChild(m_enrichmentBtn);
    if (m_correctionArea->parent()) m_correctionArea->parent()->removeChild(m_correctionArea);
    // 3.
    m_closeBtn->open();
    m_correctionBtn->open();
    // 4. The bottom row back on top, with its buttons at their built places.
    m_bottomPanel->setVisible(true);
    m_bottomPanel->addChild(m_copyTextBtn);
    m_bottomPanel->addChild(m_shareBtn);
    m_bottomPanel->addChild(m_correctionBtn);
    addChild(m_bottomPanel);
    // showCorrections() gave the copy and share buttons positions that fit the other row, so they
    // are placed anew after the move.
    layOutBottomRow();
}

void EditArea::onEdit() {
    hideCorrections();
    auto& field = *m_input->textField();
    field.setType(platform::TextFieldType::INPUT);
    field.setWordWrap(true);
    field.setNeedsSoftKeyboard(true);
    // Plain text again: every mark goes, and the text's own "<" and "&" stay as typed.
    m_input->setText(field.text());
    // Set by hand ahead of the focus event, because onKeyboardActivate() opens no layout while
    // this is false.
    m_focused = true;
    // Only a card on the stage takes the focus: a popup closing over the Enrichment screen leaves
    // the keyboard down.
    if (stage()) m_input->forceFocusIn();
    field.setScrollV(1);
}

void EditArea::onBack() {
    // The first Back leaves correction mode for typing; only from there does it leave the screen.
    if (m_showingCorrections)
        onEdit();
    else
        pimora::ScreenManager::Instance().back();
}

void EditArea::openEnrichment() {
    auto& screens = pimora::ScreenManager::Instance();
    if (screens.currentScreenID() == EnrichmentView::ID) return;
    pimora::GuiBasicScreenPtr screen;
    try {
        screen = screens.getScreenByID(EnrichmentView::ID);
    } catch (const platform::Error&) {
        // A build without the Enrichment screen: the button leads nowhere.
        logger()->warn(u"No Enrichment screen is registered");
        return;
    }
    if (!screen) return;
    // update() fills the screen before gotoScreen() shows it, so a screen not yet initiated is set
    // up here.
    if (!screen->initiated()) screen->init();
    // Unless the manager's last response is a CheckTextResponse, there is nothing to fill the
    // screen with and the app stays where it is.
    if (auto reply = std::dynamic_pointer_cast<CheckTextResponse>(TextParserManager::Instance().response)) {
        if (auto enrichment = std::dynamic_pointer_cast<EnrichmentView>(screen))
            enrichment->update(currentCorrectionDesc, reply->info);
        screens.gotoScreen(EnrichmentView::ID, screen->transition());
    }
}

// --- the field's events

void EditArea::onTextInput(platform::TextEvent&) {
    m_scrollbar->setVisible(true);
    m_scrollbar->setHeightScale(m_input->textField()->maxScrollV() / m_scrollHGT);
}

void EditArea::onScroll(platform::Event&) {
    const auto& field = *m_input->textField();
    const int max = field.maxScrollV();
    if (max <= 0) return;
    m_scrollbar->setCurrentPosition(static_cast<uint32_t>(std::trunc(100.0 * field.scrollV() / max)));
}

void EditArea::onKeyboardButton(platform::Event&) { onEdit(); }

// --- the soft-keyboard layout

void EditArea::listenStage(const char16_t* type, bool on) {
    const auto& stage = pimora::GuiModuleSettings::STAGE_REF();
    if (!stage) return;
    // Compares the characters, not the pointers.
    const bool activate = platform::StringView(type) == platform::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE;
    // Each call binds anew, so removal relies on two listeners for the same object and method
    // counting as equal.
    auto listener = activate ? platform::bind(this, &EditArea::onKeyboardActivate)
                             : platform::bind(this, &EditArea::onKeyboardDeactivate);
    if (on)
        stage->addEventListener(type, listener);
    else
        stage->removeEventListener(type, listener);
}

void EditArea::onFocusIn(platform::Event&) {
    if (m_focused) return;
    m_focused = true;
}

void EditArea::onKeyboardActivate(platform::Event&) {
    listenStage(platform::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, true);
    if (!m_focused) return;
    // Turned off so that a further activation does not start the layout twice; onFocusOut() turns
    // it on again.
    listenStage(platform::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, false);
    // On this system the keyboard's top is measured 800 ms after the event; elsewhere the stage's
    // rectangle is read at once.
    if (Globals::OS == u"AND") {
        std::weak_ptr<EditArea> weak = sharedAs<EditArea>();
        pimora::TimerUtils::setTimeOut(
            [weak] {
                auto self = weak.lock();
                // The field lost the focus meanwhile: the layout stays closed.
                if (!self || !self->m_focused) return;
                self->showKeybord(self->measureKeyboardTop());
            },
            800);
    } else {
        const auto& stage = pimora::GuiModuleSettings::STAGE_REF();
        showKeybord(stage ? stage->softKeyboardRect().y : NAN);
    }
}

// Returns the keyboard's top as a stage y, or NaN when it is unknown, which showKeybord() takes as
// a sign to move nothing.
double EditArea::measureKeyboardTop() {
    auto context = platform::ExtensionContext::createExtensionContext(KEYBOARD_SIZE_EXTENSION, u"");
    if (context) {
        const double top = context->call(u"getKeyboardY").toNumber();
        context->dispose();
        return top;
    }
    if (!m_warnedNoExtension) {
        m_warnedNoExtension = true;
        logger()->warn(u"No keyboard-size extension: the stage's soft-keyboard rectangle is used");
    }
    const auto& stage = pimora::GuiModuleSettings::STAGE_REF();
    // A rectangle without height describes no keyboard, so its y would be meaningless.
    if (!stage || stage->softKeyboardRect().height <= 0) return NAN;
    return stage->softKeyboardRect().y;
}

void EditArea::onKeyboardDeactivate(platform::Event& e) {
    listenStage(platform::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE, false);
    // A keyboard can close while the field still has the focus, so this runs the same path as a
    // lost focus and clears it.
    onFocusOut(e);
}

void EditArea::onFocusOut(platform::Event&) {
    if (!m_focused) return;
    // Cleared before setFocus(nullptr), which can raise another focus-out event; the test above
    // then ends that nested call.
    m_focused = false;
    // Only a focus still on the field is cleared: one that went to another field stays there.
    if (const auto& stage = pimora::GuiModuleSettings::STAGE_REF(); stage && stage->focus() == m_input->textField())
        stage->setFocus(nullptr);
    listenStage(platform::SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, true);
    hideKeybord();
}

void EditArea::tweenLayout(double bgHeight, double rowY, double closeBtnY, bool counted) {
    using platform::Value;
    std::weak_ptr<EditArea> weak = sharedAs<EditArea>();
    // When counted, each of the three tweens gets its own onComplete, so onCompleteMovement() runs
    // once per tween.
    auto vars = [&](const char16_t* property, double end) {
        Value v = Value::object({{property, Value(end)}, {u"ease", pimora::Ease::of(&pimora::Linear::easeIn)}});
        if (counted)
            v.set(u"onComplete", Value::function([weak](const auto&) {
                      if (auto self = weak.lock()) self->onCompleteMovement();
                      return Value();
                  }));
        return v;
    };
    pimora::TweenFactory::tweenTo(bg, 0.2, vars(u"height", bgHeight));
    pimora::TweenFactory::tweenTo(m_bottomPanel, 0.2, vars(u"y", rowY));
    pimora::TweenFactory::tweenTo(m_closeBtn, 0.2, vars(u"y", closeBtnY));
}

void EditArea::showKeybord(double t) {
    if (!m_enable || m_isOpen) return;
    m_isOpen = true;
    if (std::isnan(t)) return;
    m_showingKeybord = true;
    m_correctionBtn->enable = false;
    m_copyTextBtn->enable = false;
    // The places and the field height to return to are saved before anything moves;
    // closeKeyboardLayout() reads them back.
    m_initBottomPanelY = m_bottomPanel->y();
    m_initCloseBtnY = m_closeBtn->y();
    m_initTextFieldHeight = m_input->textField()->height();
    rowForKeyboard();
    // Take t = 1200, a row of 150, s(30) = 30 and a card whose top is at stage 200. Then b is 1080
    // and r is 880 - 75 = 805, so the field ends at 815 with s(10) = 10.
    const double b = t - m_rowHeight + s(30);
    const double r = globalToLocal(platform::Point(0, b)).y - m_rowHeight / 2;
    fitFieldAbove(r + s(10));
    // With the check button 150 open and 90 closed and a keyboard button of 80, k is 805 + 60 + 80
    // + 45 = 990.
    const double k = r + (m_correctionBtn->openHeight() - m_correctionBtn->closeHeight()) + m_closeBtn->height() +
                     m_correctionBtn->closeHeight() / 2;
    // Earlier moves must go before new ones start, or two tweens would pull at one property. The
    // call names no target, so it is not limited to this card.
    pimora::TweenFactory::removeAllTweens(true);
    tweenLayout(b, r, k, false);
}

void EditArea::rowForKeyboard() {
    m_closeBtn->open();
    m_correctionBtn->close();
    // The row's buttons centred on the keyboard button, in the row's coordinates.
    const double middle = m_closeBtn->y() + m_closeBtn->height() / 2 - m_bottomPanel->y();
    m_copyTextBtn->setY(middle - m_copyTextBtn->height() / 2);
    m_shareBtn->setY(middle - m_shareBtn->height() / 2);
    m_correctionBtn->setY(middle - m_correctionBtn->closeHeight() / 2);
}

void EditArea::rowWhole() {
    m_closeBtn->close();
    m_correctionBtn->open();
    m_copyTextBtn->setY((m_rowHeight - m_copyTextBtn->height()) / 2);
    m_shareBtn->setY((m_rowHeight - m_shareBtn->height()) / 2);
    // Comes out at the built position: 45 + 30 - 75 = 0 for a row and an open check button of 150
    // and a copy button of 60.
    m_correctionBtn->setY(m_copyTextBtn->y() + m_copyTextBtn->height() / 2 - m_correctionBtn->openHeight() / 2);
}

// Works as a toggle: the first call shortens the card to height t, the next restores it.
void EditArea::resize(double t) {
    if (!m_enable) return;
    const double shift = m_h - t;
    if (!m_isOpen) {
        m_isOpen = true;
        if (std::isnan(t)) return;
        rowForKeyboard();
        // Both moves start from the current places. With m_h = 1590 and t = 1000 the shift is 590,
        // and a row at 1410 goes to 745. The closing call adds the same amounts, so it needs the
        // same t to end at 1410 again.
        tweenLayout(t, m_bottomPanel->y() - shift - m_rowHeight / 2, m_closeBtn->y() - shift, false);
        return;
    }
    m_isOpen = false;
    rowWhole();
    // NaN moves nothing: only the pictures and the row's buttons go back.
    if (std::isnan(t)) return;
    tweenLayout(m_h, m_bottomPanel->y() + shift + m_rowHeight / 2, m_closeBtn->y() + shift, false);
}

void EditArea::hideKeybord() {
    if (!m_enable || !m_isOpen) return;
    std::weak_ptr<EditArea> weak = sharedAs<EditArea>();
    // The layout closes 800 ms later; the weak pointer does not keep the card alive for that time.
    pimora::TimerUtils::setTimeOut(
        [weak] {
            if (auto self = weak.lock()) self->closeKeyboardLayout();
        },
        800);
}

void EditArea::closeKeyboardLayout() {
    rowWhole();
    m_isOpen = false;
    setFieldHeight(m_initTextFieldHeight);
    m_scrollHGT = m_initTextFieldHeight;
    m_scrollbar->setTotalLength(m_scrollHGT);
    pimora::TweenFactory::removeAllTweens(true);
    // Zeroed after the old tweens are removed, because one that finishes there may still call
    // onCompleteMovement() and be counted.
    m_counter = 0;
    tweenLayout(m_h, m_initBottomPanelY, m_initCloseBtnY, true);
}

void EditArea::onCompleteMovement() {
    // Only the third call, when the card, the row and the keyboard button have all arrived, goes
    // on to the reset.
    if (++m_counter < 3) return;
    reset();
    m_showingKeybord = false;
    m_correctionBtn->enable = true;
    m_copyTextBtn->enable = true;
    // A tap held back by the keyboard layout is replayed once both buttons are enabled; if both
    // hold one, only the check button's is.
    if (m_correctionBtn->needToClick)
        m_correctionBtn->simulateClick();
    else if (m_copyTextBtn->needToClick)
        m_copyTextBtn->simulateClick();
}

}  // namespace lexiquill
