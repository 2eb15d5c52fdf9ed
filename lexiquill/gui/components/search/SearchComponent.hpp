#pragma once
// The web-search box: a rounded bar that shows the icon and "Search" while idle. A tap on the bar
// opens input mode (the field, the icon button at the right end, the focus and the soft
// keyboard); Enter, or a press on the icon that takes the focus from the field, hands the text as
// typed (empty included) to TextParserManager::navigateTo and returns to idle. Losing the focus
// anywhere else returns to idle without a search. The text stays between modes and searches;
// only reset empties it.
#include <memory>

#include "lexiquill/gui/buttons/LexiquillBtn.hpp"
#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "lexiquill/gui/components/configurations/SearchConf.hpp"
#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"

namespace platform {
class FocusEvent;
class KeyboardEvent;
class MouseEvent;
}  // namespace platform

namespace lexiquill {

class SearchComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    SearchComponent(platform::MakeKey makeKey, const platform::String& id, SearchConf conf);
    void postConstruct() override;

    void reset();

    bool inputMode() const { return m_inputMode; }
    const SearchConf& conf() const { return m_conf; }
    double wdt() const { return m_wdt; }
    double hgt() const { return m_hgt; }
    const platform::SpritePtr& upperLayer() const { return m_upperLayer; }
    const platform::BitmapPtr& searchCover() const { return m_searchCover; }
    const std::shared_ptr<pimora::GuiInputText>& input() const { return m_input; }
    const std::shared_ptr<LexiquillBtn>& icon() const { return m_icon; }

private:
    void showIdle();
    void showInput();
    void search();
    void listenInput(bool on);
    void onBarTap(platform::MouseEvent& e);
    void onKeyDown(platform::KeyboardEvent& e);
    void onFocusOut(platform::FocusEvent& e);
    void onIconPress(platform::MouseEvent& e);

    SearchConf m_conf;
    double m_wdt = 0;
    double m_hgt = 0;
    double m_rad = 0;
    int32_t m_iconGap = 0;
    double m_iconBmpHeight = 0;
    bool m_inputMode = false;
    platform::SpritePtr m_upperLayer;
    platform::BitmapPtr m_searchCover;
    std::shared_ptr<pimora::GuiInputText> m_input;
    std::shared_ptr<LexiquillBtn> m_icon;
};

}  // namespace lexiquill
