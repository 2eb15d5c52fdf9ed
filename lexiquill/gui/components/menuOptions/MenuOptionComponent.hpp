#pragma once
// One large option of the main menu: an on picture (a filled rounded bar with the label in the
// style's text colour and a ring-and-dot mark near its right end) and an off picture (the label
// in the off colour and the "bigArrow" picture on a transparent bar), both drawn once with a
// 1-pixel margin. A tap (or click()) tells the group, which turns this option on and the others
// off, then runs doClick, which each option overrides with its action after the click report.
#include <memory>
#include <optional>

#include "lexiquill/gui/components/LexiquillComponent.hpp"
#include "lexiquill/gui/components/configurations/MenuOptionConf.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"

namespace platform {
class MouseEvent;
}

namespace lexiquill {

class MenuOptionsComponent;

class MenuOptionComponent : public LexiquillComponent {
public:
    PLATFORM_CLASS_INFO

    MenuOptionComponent(platform::MakeKey makeKey, MenuOptionsComponent* component, const platform::String& id,
                        const platform::String& text, const std::optional<MenuOptionConf>& conf = std::nullopt);
    void postConstruct() override;

    void on();
    void off();
    bool isOn() const { return m_isOn; }
    // As a tap: the group's radio update, then doClick.
    void click();

    // Whether the main menu has enabled it (every visit does; nothing disables an option).
    bool enabled = true;

    const platform::String& text() const { return m_text; }
    double wdt() const { return m_wdt; }
    double hgt() const { return m_hgt; }
    const platform::BitmapPtr& layer() const { return m_layer; }
    const platform::BitmapDataPtr& onLayer() const { return m_onLayer; }
    const platform::BitmapDataPtr& offLayer() const { return m_offLayer; }

protected:
    // The click report, then the screen 300 ms later (so the on picture is seen first); nothing
    // when that screen is current by then.
    void reportAndGoLater(const platform::String& screenID);

private:
    void onTap(platform::MouseEvent& e);

    platform::String m_text;
    MenuOptionConf m_conf;
    MenuOptionsComponent* m_component;
    double m_wdt = 0;
    double m_hgt = 0;
    double m_rad = 0;
    platform::BitmapDataPtr m_onLayer;
    platform::BitmapDataPtr m_offLayer;
    platform::BitmapPtr m_layer;
    bool m_isOn = false;
};

}  // namespace lexiquill
