#pragma once
// The base of every clickable element. It has no look and no pointer handling of its own:
// doClick and doDoubleClick report the click (to the flow logger always; to the second
// analytics engine and the Vexlo engine while the track flag is on) with the button's own
// stage origin and the current screen, then play the click sound when one is set.
#include <cmath>
#include <functional>

#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/interfaces/IClickable.hpp"

namespace pimora {

class GuiGeneralButton : public GuiElement, public IClickable {
public:
    PLATFORM_CLASS_INFO

    // Milliseconds; for derived classes that tell single from double clicks.
    static constexpr double DOUBLE_CLICK_DELAY = 250;

    // The track flag is copied from GuiModuleSettings::GOOGLE_ANALYTICS_TRACK_BUTTONS now; a
    // later change of the setting does not reach this button.
    explicit GuiGeneralButton(platform::MakeKey makeKey, const platform::String& id = {});

    void doClick() override;
    void doDoubleClick() override;
    // Nothing in the base.
    void simulateClick() override {}
    void simulateDoubleClick() override {}

    // The sound's URL is also its id in the sound engine, which loads it now (an empty URL
    // loads nothing and clicks stay silent). The volume is clamped to 0..1.
    void clickSound(const platform::String& url, double volume = 1);
    const platform::String& clickSoundLocation() const { return m_clickSoundLocation; }
    double clickVolume() const { return m_clickVolume; }

    // Called when the pointer comes over the button.
    void setOnHover(std::function<void()> callback);

    bool trackButton() const { return m_trackButton; }
    void setTrackButton(bool value) { m_trackButton = value; }
    void setGoogleAnalyticsTracking(bool value) { m_trackButton = value; }

    void destroy() override;

protected:
    // The report and the sound of a click of the given kind ("Click" or "DoubleClick").
    void reportClick(const platform::String& kind);
    void playClickSound();

private:
    void onHoverOver(platform::MouseEvent& e);

    bool m_trackButton;
    platform::String m_clickSoundLocation;
    double m_clickVolume = NAN;
    std::function<void()> m_hoverCallback;
};

}  // namespace pimora
