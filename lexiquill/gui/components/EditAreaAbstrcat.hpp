#pragma once
// The text card of the current screen as the managers see it (GraphicManager::currentEditArea).
// The Writer card (EditArea) and the Translator card implement it; the base operations do
// nothing and `text` is empty.
//
// The managers reach the Writer card's own operations (showing a correction, returning to
// editing) through the virtual hooks at the end, which only the Writer card overrides, so the
// text-check road never needs the card's class.
#include <cmath>
#include <memory>
#include <optional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"

namespace lexiquill {

class CorrectionDesc;

class EditAreaAbstrcat : public pimora::GuiElement {
public:
    PLATFORM_CLASS_INFO

    explicit EditAreaAbstrcat(platform::MakeKey makeKey, const platform::String& id = {});

    // The card's HTML text with every open correction mark in its plain link form; none until
    // first set (the Writer card sets it in replace).
    std::optional<platform::String> colorfulText;

    // An older keyboard layout of the card, given the keyboard's top in stage pixels.
    virtual void resize(double keyboardTop = NAN);
    // Back to the card's initial layout (each time its screen is shown).
    virtual void reset();
    // Asks for the soft keyboard for the card's input field.
    virtual void autoFocus();
    // Stores the HTML text as colorfulText; the Writer card also shows it.
    virtual void replace(const platform::String& html);
    // The text the copy button puts on the clipboard.
    virtual platform::String text() const;
    // A check found nothing: the Writer card opens the no-errors popup.
    virtual void perfectText();

    // --- the Writer card's operations on the text-check road
    // True for the Writer card only.
    virtual bool isWriterCard() const { return false; }
    // Enters or refreshes correction mode for the correction.
    virtual void showCorrections(const std::shared_ptr<CorrectionDesc>& correction);
    // Back to editing (click event or none).
    virtual void onEdit();
};

using EditAreaAbstrcatPtr = std::shared_ptr<EditAreaAbstrcat>;

}  // namespace lexiquill
