#pragma once
// A message popup: one white label on the atlas picture "msgBg", centred on the stage, closed by
// a tap anywhere on the popup layer or by the back key while enableClick is true.
//
// updateText fits the text: the label starts at 38 % of the picture's width, wraps at the rest
// and is centred vertically; while it is taller than 95 % of the picture and its design size is
// above 10, the size goes down by 2 (so 40 stops at 10 and 55 at 9).
//
// clear returns the Writer card to editing when it is the current card.
#include <cstdint>
#include <memory>

#include "lexiquill/screens/LexiquillPopup.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Bitmap.hpp"

namespace platform {
class MouseEvent;
}

namespace lexiquill {

class TextPopup : public LexiquillPopup {
public:
    PLATFORM_CLASS_INFO

    // The label keeps its design size as the size every updateText starts from.
    TextPopup(platform::MakeKey makeKey, const platform::String& id, const pimora::GuiTextQuickPtr& label);

    void init() override;
    void reset() override;
    void clear() override;

    // Replaces the text and fits it to the picture (needs init to have run).
    void updateText(const platform::String& text);

    // Whether a tap and the back key close the popup; read at reset for the tap.
    bool enableClick = true;

    const pimora::GuiTextQuickPtr& label() const { return _text; }
    const platform::BitmapPtr& picture() const { return popup; }
    uint32_t originalFontSize() const { return _originalFontSize; }

protected:
    // The back key while the popup is shown.
    virtual void onBack();
    // A tap on the popup layer.
    virtual void onTap();
    // clear, then clearPopup of the screen manager.
    void close();
    // The tap listener: one identity, so a subclass adding it again adds nothing.
    void listenForTaps();
    void stopListeningForTaps();

    platform::BitmapPtr popup;
    pimora::GuiTextQuickPtr _text;
    uint32_t _originalFontSize;

private:
    void onLayerClick(platform::MouseEvent& e);
};

}  // namespace lexiquill
