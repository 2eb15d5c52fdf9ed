#pragma once
// The Translator card (element id "translatorEditArea"): the white card of the Translator
// screen. From the top: the language chooser, a line, the source pane (the native text-input
// view, built 100 ms after the card), the output pane, and the bottom row with the translate and
// copy buttons. The translate button sends the source text and the two full language names in
// one GET to the translation endpoint and shows the translation of the reply; the copy button
// copies the last translation (the card's text).
//
// The source pane lies above the display tree, so it is hidden (its snapshot shown instead)
// while the loading overlay of a translation covers the card. A failed request, or a reply that
// holds no translation, leaves the output as it was and tells the user nothing; a stalled one
// ends with the transfer's time-out.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/net/URLRequest.hpp"

namespace platform {
class URLLoader;
}

namespace lexiquill {

class ChooseLang;
class CopyTextBtn;
class CorrectionBtn;
class FromTranslator;
class PanelLine;
class ShareBtn;
class ToTranslator;

class TranslatorEditArea : public EditAreaAbstrcat {
public:
    PLATFORM_CLASS_INFO

    TranslatorEditArea(platform::MakeKey makeKey, const platform::String& id, double inputTextY);
    void postConstruct() override;

    // --- the card as the managers see it
    // Each visit: the pane becomes Globals::fromTranslate and returns to the stage 800 ms later.
    void reset() override;
    void autoFocus() override {}
    void replace(const platform::String& html) override { colorfulText = html; }
    // The last translation ("" before the first).
    platform::String text() const override;

    // Leaving the screen: the pending return of the pane is cancelled.
    void clear();
    void fromTranslateReset();
    // The translate button's action.
    void onClickCorrection();

    // The translation request for the text and languages.
    static platform::URLRequest translationRequest(const platform::String& text, const platform::String& from,
                                                   const platform::String& to);

    double cardWidth() const { return m_w; }
    double totalHgt() const { return m_h; }
    const std::shared_ptr<ChooseLang>& chooseLang() const { return m_chooseLang; }
    const std::shared_ptr<FromTranslator>& fromTranslate() const { return m_fromTranslate; }
    const std::shared_ptr<ToTranslator>& toTranslate() const { return m_toTranslate; }
    const std::shared_ptr<CorrectionBtn>& correctionBtn() const { return m_correctionBtn; }
    const std::shared_ptr<CopyTextBtn>& copyTextBtn() const { return m_copyTextBtn; }
    const std::shared_ptr<PanelLine>& line() const { return m_line; }
    bool requestInFlight() const { return m_loader != nullptr; }

private:
    void buildSourcePane();
    void onCompleteRequest(platform::Event& e);
    void onError(platform::Event& e);
    void endRequest();

    double m_inputTextY;
    double m_w = 0;
    double m_h = 0;
    platform::SpritePtr m_bg;
    std::shared_ptr<pimora::GuiElement> m_bottomPanel;
    std::shared_ptr<CorrectionBtn> m_correctionBtn;
    std::shared_ptr<CopyTextBtn> m_copyTextBtn;
    std::shared_ptr<ShareBtn> m_shareBtn;
    std::shared_ptr<ChooseLang> m_chooseLang;
    std::shared_ptr<PanelLine> m_line;
    std::shared_ptr<FromTranslator> m_fromTranslate;
    std::shared_ptr<ToTranslator> m_toTranslate;
    std::optional<uint32_t> m_idTranslate;
    std::shared_ptr<platform::URLLoader> m_loader;
};

}  // namespace lexiquill
