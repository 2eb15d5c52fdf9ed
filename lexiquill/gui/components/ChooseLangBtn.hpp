#pragma once
// A language button of the Translator card's chooser: the language's first ten characters and a
// turned arrow on a transparent touch area of the given width. A tap reports its click, hides
// the translator's source pane, hands the button's handler to the language popup and opens it,
// so a row of the popup always answers the button that opened it.
#include <functional>
#include <memory>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class ChooseLangBtn : public LexiquillBtn {
public:
    PLATFORM_CLASS_INFO

    using Handler = std::function<void(const platform::String&)>;

    ChooseLangBtn(platform::MakeKey makeKey, double width, Handler onLangChanged, uint32_t fontSize,
                  const platform::String& id);

    // The full language name.
    const platform::String& text() const { return m_lang; }
    // Stores the name and shows at most its first 10 characters.
    void setText(const platform::String& lang);

    const std::shared_ptr<pimora::GuiTextQuick>& title() const { return m_title; }
    const platform::BitmapPtr& icon() const { return m_icon; }
    const platform::SpritePtr& holder() const { return m_holder; }

protected:
    void onClick(platform::MouseEvent& e) override;

private:
    void place();

    platform::String m_lang;
    double m_width;
    Handler m_onLangChanged;
    std::shared_ptr<pimora::GuiTextQuick> m_title;
    platform::BitmapPtr m_icon;
    platform::SpritePtr m_holder;
    platform::BitmapPtr m_area;
};

}  // namespace lexiquill
