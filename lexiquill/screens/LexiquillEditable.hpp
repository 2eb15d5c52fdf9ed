#pragma once
// The base of the inner screens (Writer, Translator, Writing Tutorials, Enrichment): a full
// screen with the common header. Its init sets the background again and lays out, in this order
// of adding: the shared menu button at Globals::menuBtnPos; the "seperator" picture centred on
// the stage, its bottom level with the button's lower edge; the "logo" picture (0.9 x the
// scaling factor) right-aligned s(10) left of the separator, bottoms level; the title (48,
// white) s(10) right of the separator, its bottom s(16) below the separator's. Subclasses place
// their content from headerBottom() down.
#include <exception>
#include <memory>

#include "lexiquill/screens/LexiquillScreen.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class MenuBtn;

class LexiquillEditable : public LexiquillScreen {
public:
    PLATFORM_CLASS_INFO

    struct Params {
        platform::String title;
    };

    LexiquillEditable(platform::MakeKey makeKey, const platform::String& id, Params params,
                      const std::optional<platform::String>& transition = std::nullopt);

    void init() override;

    // The logo's bottom in the screen's coordinates.
    double headerBottom() const;

    const Params& params() const { return m_params; }
    const std::shared_ptr<MenuBtn>& menuButton() const { return menuBtn; }
    const platform::SpritePtr& logoHolder() const { return logo; }
    const platform::BitmapPtr& seperatorPicture() const { return seperator; }
    const pimora::GuiTextQuickPtr& titleLabel() const { return title; }

protected:
    // Hooks nothing registers: a tap on the logo does nothing; a load error is rethrown.
    virtual void onLogoClick() {}
    virtual void onLoadError(std::exception_ptr error) { std::rethrow_exception(error); }

    std::shared_ptr<MenuBtn> menuBtn;
    platform::SpritePtr logo;
    platform::BitmapPtr seperator;
    pimora::GuiTextQuickPtr title;

private:
    Params m_params;
};

}  // namespace lexiquill
