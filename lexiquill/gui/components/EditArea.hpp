#pragma once
// The Writer card (element id "writerEditArea"): the white card of the Writer screen where a text
// is written, checked and corrected.
//
// Edit mode: the text in a multiline input field; below it the copy button, the check button
// and the invisible share place; the keyboard button at the bottom left. A check makes the field
// read-only and sends its plain text; the reply comes back through replace and showCorrections,
// or perfectText (the no-errors popup).
//
// Correction mode: the field shows the marked text, the current mark emphasised and its line
// scrolled to the top; the choices panel lists the mark's suggestions, and the Enrichment button
// stands where the check button was. The keyboard button, the last mark handled or a message
// popup closing over the card return it to editing (onEdit), with the text as plain text, so a
// typed "<" or "&" survives a check.
//
// The scroll indicator beside the field only shows the field's position; it appears with the
// first typed text. The field takes the focus (and asks for the soft keyboard) only while the
// card is on the stage.
#include <memory>

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "platform/display/Sprite.hpp"

namespace platform {
class TextEvent;
}

namespace lexiquill {

class ChoicesPanel;
class CopyTextBtn;
class CorrectionBtn;
class DisplayKeyboardBtn;
class EnrichmentBtn;
class ShareBtn;

class EditArea : public EditAreaAbstrcat {
public:
    PLATFORM_CLASS_INFO

    EditArea(platform::MakeKey makeKey, const platform::String& id, double inputTextY);
    void postConstruct() override;

    // --- the card as the managers see it
    void reset() override;
    void autoFocus() override;
    void replace(const platform::String& html) override;
    platform::String text() const override;
    void perfectText() override;
    bool isWriterCard() const override { return true; }
    void showCorrections(const std::shared_ptr<CorrectionDesc>& correction) override;
    void onEdit() override;

    void hideCorrections();

    // --- the soft-keyboard layout: the card shrinks above the keyboard while its field has the
    // focus, and grows back 800 ms after the focus leaves; taps on the check and copy buttons
    // meanwhile are held and one is replayed when the card is whole again. The keyboard's top is
    // measured 800 ms after it opens on Android (the keyboard-size extension; without one the
    // stage's keyboard rectangle, with a warning), at once elsewhere. A measurement that comes
    // after the field lost the focus is dropped.
    static constexpr const char16_t* KEYBOARD_SIZE_EXTENSION = u"com.lexiquill.KeyboardSize";
    void showKeybord(double keyboardTop = NAN);
    void hideKeybord();
    void onCompleteMovement();
    // The older toggle of the same layout, reached only by GraphicManager::resizeEditArea: it
    // opens and closes by the given top (a closing call needs the opening's), ends no running
    // tween and holds no taps.
    void resize(double keyboardTop = NAN) override;
    bool showingKeybord() const { return m_showingKeybord; }
    bool keyboardLayoutOpen() const { return m_isOpen; }
    bool focused() const { return m_focused; }
    // Correction mode: back to editing; else back in the screen history.
    void onBack();
    // The check button's action: read-only, then the check of the field's plain text.
    void check();
    // The Enrichment button's action.
    void openEnrichment();

    std::shared_ptr<CorrectionDesc> currentCorrectionDesc;

    // --- parts and state, for the layouts and tests
    double cardWidth() const { return m_w; }
    double totalHgt() const { return m_h; }
    double inputTextY() const { return m_inputTextY; }
    bool enable() const { return m_enable; }
    bool showingCorrections() const { return m_showingCorrections; }
    double scrollHGT() const { return m_scrollHGT; }
    double initTextFieldHeight() const { return m_initTextFieldHeight; }
    const platform::SpritePtr& background() const { return bg; }
    const std::shared_ptr<pimora::GuiInputText>& input() const { return m_input; }
    const std::shared_ptr<pimora::GuiElement>& bottomPanel() const { return m_bottomPanel; }
    const platform::SpritePtr& enrichmentPanel() const { return m_enrichmentPanel; }
    const std::shared_ptr<DisplayKeyboardBtn>& closeBtn() const { return m_closeBtn; }
    const std::shared_ptr<CopyTextBtn>& copyTextBtn() const { return m_copyTextBtn; }
    const std::shared_ptr<ShareBtn>& shareBtn() const { return m_shareBtn; }
    const std::shared_ptr<CorrectionBtn>& correctionBtn() const { return m_correctionBtn; }
    const std::shared_ptr<EnrichmentBtn>& enrichmentBtn() const { return m_enrichmentBtn; }
    const std::shared_ptr<ChoicesPanel>& correctionArea() const { return m_correctionArea; }
    const std::shared_ptr<pimora::GuiScrollBarLogic>& scrollbar() const { return m_scrollbar; }

private:
    void layOutBottomRow();
    void setFieldHeight(double h);
    // The field (with the scroll length and the indicator) reaching down to a card y.
    void fitFieldAbove(double bottom);
    void drawThumb(double length);
    void onLink(platform::TextEvent& e);
    void onTextInput(platform::TextEvent& e);
    void onScroll(platform::Event& e);
    void onKeyboardButton(platform::Event& e);
    void scrollToMark(long htmlPos, const platform::String& word);
    void onFocusIn(platform::Event& e);
    void onFocusOut(platform::Event& e);
    void onKeyboardActivate(platform::Event& e);
    void onKeyboardDeactivate(platform::Event& e);
    void listenStage(const char16_t* type, bool on);
    void closeKeyboardLayout();
    // The row for the keyboard: the keyboard button's "back" picture, the small check picture,
    // the row's buttons centred on the keyboard button; and the row whole again.
    void rowForKeyboard();
    void rowWhole();
    double measureKeyboardTop();
    void tweenLayout(double bgHeight, double rowY, double closeBtnY, bool counted);

    double m_w = 0;
    double m_h = 0;
    double m_inputTextY = 0;
    double m_g = 0;
    double m_rowHeight = 0;
    double m_rowY = 0;
    double m_closeBtnY = 0;
    double m_scrollHGT = 0;
    double m_initTextFieldHeight = 0;
    bool m_enable = true;
    bool m_showingCorrections = false;
    bool m_isOpen = false;
    bool m_focused = false;
    bool m_showingKeybord = false;
    int m_counter = 0;
    double m_initBottomPanelY = 0;
    double m_initCloseBtnY = 0;
    bool m_warnedNoExtension = false;

    platform::SpritePtr bg;
    std::shared_ptr<pimora::GuiInputText> m_input;
    std::shared_ptr<pimora::GuiElement> m_bottomPanel;
    platform::SpritePtr m_enrichmentPanel;
    platform::BitmapPtr m_enrichmentRowSize;
    std::shared_ptr<DisplayKeyboardBtn> m_closeBtn;
    std::shared_ptr<CopyTextBtn> m_copyTextBtn;
    std::shared_ptr<ShareBtn> m_shareBtn;
    std::shared_ptr<CorrectionBtn> m_correctionBtn;
    std::shared_ptr<EnrichmentBtn> m_enrichmentBtn;
    std::shared_ptr<ChoicesPanel> m_correctionArea;
    std::shared_ptr<pimora::GuiScrollBarLogic> m_scrollbar;
    platform::SpritePtr m_thumb;
};

}  // namespace lexiquill
