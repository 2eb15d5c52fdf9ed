/*
 * Switches a button between two visuals and runs a separate callback for each state. A click on
 * the inner layer passes the gates and reaches doClick, which reports the click, flips the state
 * and then reports the new state. A hook can take over the click that would turn the button on.
 * The layer holds one visual at a time, chosen by the on flag, and every change of visual goes
 * through show. State can also be changed without callbacks or reports.
 */
#include "pimora/guiModule/gui/buttons/GuiOnOffButton.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/guiModule/gui/interfaces/CurrentScreen.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "platform/events/MouseEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiOnOffButton, u"guiModule.gui.buttons::GuiOnOffButton",
                           &GuiGeneralButton::staticClassInfo())

namespace {

constexpr char16_t ON_GUI_NULL[] = u"GuiOnOffButton onGui must be non-null!";
constexpr char16_t OFF_GUI_NULL[] = u"GuiOnOffButton offGui function must be non-null!";

// Puts the track flag back however the base report ends.
class TrackFlagRestore {
public:
    TrackFlagRestore(GuiOnOffButton& button) : m_button(button), m_saved(button.trackButton()) {}
    // Runs on a throw as well, so a failing report cannot leave tracking switched off for good.
    ~TrackFlagRestore() { m_button.setTrackButton(m_saved); }
    TrackFlagRestore(const TrackFlagRestore&) = delete;
    TrackFlagRestore& operator=(const TrackFlagRestore&) = delete;

private:
    GuiOnOffButton& m_button;
    bool m_saved;
};

}  // namespace

// Checks both visuals before the base constructor receives the ID. With both null, the message
// about the on visual is the one raised.
const platform::String& GuiOnOffButton::checkedId(const platform::DisplayObjectPtr& onGui,
                                                  const platform::DisplayObjectPtr& offGui,
                                                  const platform::String& id) {
    if (!onGui) GuiModuleStatus::logger()->exception(ON_GUI_NULL, u"GuiOnOffButton");
    if (!offGui) GuiModuleStatus::logger()->exception(OFF_GUI_NULL, u"GuiOnOffButton");
    return id;
}

GuiOnOffButton::GuiOnOffButton(platform::MakeKey makeKey, platform::DisplayObjectPtr onGui,
                               platform::DisplayObjectPtr offGui, std::function<void()> onClick,
                               std::function<void()> offClick, const platform::String& id, bool isOn,
                               bool useEnableMouse, std::function<bool()> checkCanClick)
    : GuiGeneralButton(makeKey, checkedId(onGui, offGui, id)),
      m_onVisual(std::move(onGui)),
      m_offVisual(std::move(offGui)),
      m_on(isOn),
      m_useEnableMouse(useEnableMouse),
      m_canClick(std::move(checkCanClick)),
      m_onCallback(std::move(onClick)),
      m_offCallback(std::move(offClick)) {}

void GuiOnOffButton::postConstruct() {
    GuiGeneralButton::postConstruct();
    setButtonMode(true);
    m_layer = platform::make<platform::Sprite>();
    addChild(m_layer);
    // The starting state is just displayed; neither callback runs for it.
    show(m_on ? m_onVisual : m_offVisual);
    // The listener sits on the layer and not on the button, so the layer must exist first, and
    // destroy removes it from there.
    m_layer->addEventListener(platform::MouseEvent::CLICK, platform::bind(this, &GuiOnOffButton::onLayerClick));
}

void GuiOnOffButton::show(const platform::DisplayObjectPtr& visual) {
    if (!m_layer) return;
    m_layer->removeChildren();
    m_layer->addChild(visual);
}

void GuiOnOffButton::onLayerClick(platform::MouseEvent&) {
    if (!GuiModuleSettings::ENABLE_MOUSE && m_useEnableMouse) return;
    if (!m_enabled) return;
    // The caller's check comes last, so it is not consulted for clicks that the mouse switch or
    // the enabled flag has already refused. A direct call to doClick skips all three gates.
    if (m_canClick && !m_canClick()) return;
    doClick();
}

void GuiOnOffButton::doClick() {
    {
        // The toggle's own report follows below: the base reports to the flow logger only.
        TrackFlagRestore restore(*this);
        // With the flag off, the base part still writes to the flow logger and plays the sound.
        // The flag is back before it is read further down.
        setTrackButton(false);
        GuiGeneralButton::doClick();
    }
    // The hook replaces the whole switch to on: the state is not flipped here and no state report
    // follows. A button that is already on ignores the hook and turns off normally.
    if (!m_on && m_turnAllOff) {
        const auto hook = m_turnAllOff;
        hook(*this);
        return;
    }
    if (m_on)
        turnOff();
    else
        turnOn();
    if (!trackButton()) return;
    // Read after the flip and its callback, so it names the resulting state: clicking a button
    // that was on reports OFF.
    const platform::String state = m_on ? AnalyticsEnum::ON : AnalyticsEnum::OFF;
    if (Analytics::isReady()) Analytics::trackEvent(AnalyticsEnum::CLICK, state, m_id);
    if (auto engine = Analytics::pimoraAnalytics())
        engine->click(m_id, state, GeometricTools::getStageX(*this), GeometricTools::getStageY(*this),
                      CurrentScreen::id().value_or(platform::String()));
}

// The flag and the visual change before the callback, which therefore sees the new state. There is
// no test for being on already, so a repeated call runs the callback again.
void GuiOnOffButton::turnOn() {
    m_on = true;
    show(m_onVisual);
    if (m_onCallback) {
        const auto callback = m_onCallback;
        callback();
    }
}

void GuiOnOffButton::turnOff() {
    m_on = false;
    show(m_offVisual);
    if (m_offCallback) {
        const auto callback = m_offCallback;
        callback();
    }
}

// Changes state and look without the callback, for keeping the button in step with a state set
// elsewhere; a repeated call does nothing.
void GuiOnOffButton::setVisualOn() {
    if (m_on) return;
    m_on = true;
    show(m_onVisual);
}

void GuiOnOffButton::setVisualOff() {
    if (!m_on) return;
    m_on = false;
    show(m_offVisual);
}

void GuiOnOffButton::setContentOn(platform::DisplayObjectPtr visual) {
    if (!visual) GuiModuleStatus::logger()->exception(ON_GUI_NULL, u"GuiOnOffButton");
    // The shown visual leaves the layer before its reference is replaced. The visual for the
    // current state is then put back, so replacing the on visual of a button that is off changes
    // nothing on screen.
    if (m_layer) m_layer->removeChildren();
    m_onVisual = std::move(visual);
    show(m_on ? m_onVisual : m_offVisual);
}

void GuiOnOffButton::setContentOff(platform::DisplayObjectPtr visual) {
    if (!visual) GuiModuleStatus::logger()->exception(OFF_GUI_NULL, u"GuiOnOffButton");
    if (m_layer) m_layer->removeChildren();
    m_offVisual = std::move(visual);
    show(m_on ? m_onVisual : m_offVisual);
}

// The listener is removed while the layer is still held. Once the layer is reset, show returns
// early, so later state changes touch the flag but draw nothing.
void GuiOnOffButton::destroy() {
    GuiGeneralButton::destroy();
    if (m_layer)
        m_layer->removeEventListener(platform::MouseEvent::CLICK, platform::bind(this, &GuiOnOffButton::onLayerClick));
    m_onCallback = nullptr;
    m_offCallback = nullptr;
    m_onVisual.reset();
    m_offVisual.reset();
    m_layer.reset();
    m_turnAllOff = nullptr;
    m_canClick = nullptr;
}

}  // namespace pimora
