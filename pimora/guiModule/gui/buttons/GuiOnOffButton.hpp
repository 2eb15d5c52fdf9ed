#pragma once
// A two-state toggle with a visual and a callback for each state. A press flips the state
// (reporting "On" or "Off" while tracked), unless the button is off and a turn-all-off hook is
// set: then the hook decides (the radio-group case). An optional can-click check may refuse
// pointer presses.
#include <functional>
#include <memory>

#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"
#include "platform/display/Sprite.hpp"

namespace pimora {

class GuiOnOffButton : public GuiGeneralButton {
public:
    PLATFORM_CLASS_INFO

    using TurnAllOffHook = std::function<void(GuiOnOffButton&)>;

    // A null onGui or offGui raises through the GUI module's logger before anything is made.
    // No callback runs here.
    GuiOnOffButton(platform::MakeKey makeKey, platform::DisplayObjectPtr onGui, platform::DisplayObjectPtr offGui,
                   std::function<void()> onClick = {}, std::function<void()> offClick = {},
                   const platform::String& id = {}, bool isOn = true, bool useEnableMouse = true,
                   std::function<bool()> checkCanClick = {});
    void postConstruct() override;

    // The toggle: the flow logger's "Click" (never the engines) and the click sound, then the
    // hook or the flip and the "On"/"Off" report.
    void doClick() override;
    // Also when already on.
    void turnOn();
    void turnOff();
    // The visual and state only, when the state differs; no callback, no report.
    void setVisualOn();
    void setVisualOff();
    bool isOn() const { return m_on; }
    void setIsOn(bool value) { value ? turnOn() : turnOff(); }
    bool Enable() const { return m_enabled; }
    void setEnable(bool value) { m_enabled = value; }
    void setCanClick(std::function<bool()> check) { m_canClick = std::move(check); }
    void setTurnAllOff(TurnAllOffHook hook) { m_turnAllOff = std::move(hook); }
    // Null raises the constructor's error for that visual and changes nothing.
    void setContentOn(platform::DisplayObjectPtr visual);
    void setContentOff(platform::DisplayObjectPtr visual);
    // doClick directly: no mouse switch, enabled flag or can-click check.
    void simulateClick() override { doClick(); }

    const platform::SpritePtr& layer() const { return m_layer; }

    void destroy() override;

private:
    static const platform::String& checkedId(const platform::DisplayObjectPtr& onGui,
                                             const platform::DisplayObjectPtr& offGui, const platform::String& id);
    void onLayerClick(platform::MouseEvent& e);
    void show(const platform::DisplayObjectPtr& visual);

    platform::SpritePtr m_layer;
    platform::DisplayObjectPtr m_onVisual;
    platform::DisplayObjectPtr m_offVisual;
    bool m_on;
    bool m_enabled = true;
    bool m_useEnableMouse;
    std::function<bool()> m_canClick;
    TurnAllOffHook m_turnAllOff;
    std::function<void()> m_onCallback;
    std::function<void()> m_offCallback;
};

}  // namespace pimora
