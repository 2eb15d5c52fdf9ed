#pragma once
// The main menu ("MainMenuScreen", sliding in from the right), for now without its options and
// search box: the logo at the top, centred, and the menu button beside it, whose position it
// fixes in Globals::menuBtnPos for the inner screens' headers. Showing it makes no card current.
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "platform/display/Bitmap.hpp"

namespace lexiquill {

class MenuBtn;

class MainMenuScreen : public LexiquillScreen {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"MainMenuScreen";
    MainMenuScreen();

    void init() override;
    void reset() override;

    const platform::BitmapPtr& logo() const { return m_logo; }

private:
    std::shared_ptr<MenuBtn> m_menuBtn;
    platform::BitmapPtr m_logo;
};

}  // namespace lexiquill
