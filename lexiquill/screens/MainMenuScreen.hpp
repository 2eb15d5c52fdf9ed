#pragma once
// The main menu ("MainMenuScreen", sliding in from the left): the logo at the top, centred, with
// the menu button beside it, the search box, the three options and the "Technical support" link
// at the bottom. Its layout fixes Globals::menuBtnPos, the menu button's place in the inner
// screens' headers; here alone, until an inner screen takes the button, it stands MENU_BTN_GAP
// higher. Showing it makes no card current and empties its search box; the option tapped last
// stays highlighted.
#include "lexiquill/screens/LexiquillScreen.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace lexiquill {

class MenuBtn;
class MenuOptionsComponent;
class MenuSearchComponent;
class TechSupportComponent;

class MainMenuScreen : public LexiquillScreen {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"MainMenuScreen";
    // The transition is always "SWEEP_RIGHT"; the argument is ignored.
    explicit MainMenuScreen(platform::MakeKey makeKey,
                            const std::optional<platform::String>& transition = std::nullopt);

    void init() override;
    void reset() override;

    // Clicks the highlighted option (nothing when none is).
    void moveToScreen();

    const platform::SpritePtr& logo() const { return m_logo; }
    const std::shared_ptr<MenuSearchComponent>& search() const { return m_search; }
    const std::shared_ptr<MenuOptionsComponent>& menuOptions() const { return m_menuOptions; }
    const std::shared_ptr<TechSupportComponent>& techSupport() const { return m_techSupport; }

private:
    void placeTechSupport();

    std::shared_ptr<MenuBtn> m_menuBtn;
    platform::SpritePtr m_logo;
    std::shared_ptr<MenuSearchComponent> m_search;
    std::shared_ptr<MenuOptionsComponent> m_menuOptions;
    std::shared_ptr<TechSupportComponent> m_techSupport;
};

}  // namespace lexiquill
