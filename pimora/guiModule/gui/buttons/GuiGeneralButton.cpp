/*
 * Reports clicks to analytics, plays the click sound and forwards pointer hovering to a callback.
 * Both kinds of click share one report path, differing in the kind text alone. Derived classes
 * decide when a click counts and call doClick or doDoubleClick, adding their own action after the
 * base part.
 */
#include "pimora/guiModule/gui/buttons/GuiGeneralButton.hpp"

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/AnalyticsEnum.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
#include "pimora/guiModule/gui/interfaces/CurrentScreen.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/soundEngine/SorbeluneSoundsEngine.hpp"
#include "pimora/utils/GeometricTools.hpp"
#include "pimora/utils/PrimitivesTools.hpp"
#include "platform/events/MouseEvent.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiGeneralButton, u"guiModule.gui.buttons::GuiGeneralButton", &GuiElement::staticClassInfo())

GuiGeneralButton::GuiGeneralButton(platform::MakeKey makeKey, const platform::String& id)
    : GuiElement(makeKey, id), m_trackButton(GuiModuleSettings::GOOGLE_ANALYTICS_TRACK_BUTTONS) {}

void GuiGeneralButton::doClick() { reportClick(AnalyticsEnum::CLICK); }

void GuiGeneralButton::doDoubleClick() { reportClick(AnalyticsEnum::DOUBLE_CLICK); }

void GuiGeneralButton::reportClick(const platform::String& kind) {
    const double stageX = GeometricTools::getStageX(*this);
    const double stageY = GeometricTools::getStageY(*this);
    // With no current screen the report carries an empty text.
    const platform::String screen = CurrentScreen::id().value_or(platform::String());
    Analytics::logger().click(m_id, kind, stageX, stageY, screen);
    // The flow logger above has already been told, so turning the flag off silences just these two
    // engines. Each is tested separately, and one being unavailable does not hold back the other.
    if (m_trackButton) {
        if (Analytics::isReady()) Analytics::trackEvent(kind, kind, m_id);
        if (auto engine = Analytics::pimoraAnalytics()) engine->click(m_id, kind, stageX, stageY, screen);
    }
    playClickSound();
}

void GuiGeneralButton::playClickSound() {
    // The volume is NaN until clickSound sets it, but the location is empty for just as long, so
    // that NaN does not reach play.
    if (m_clickSoundLocation.empty()) return;
    if (auto sound = SorbeluneSoundsEngine::getSound(m_clickSoundLocation)) sound->play(m_clickVolume);
}

void GuiGeneralButton::clickSound(const platform::String& url, double volume) {
    m_clickSoundLocation = url;
    // A volume of 1.5 becomes 1 and -0.2 becomes 0.
    m_clickVolume = PrimitivesTools::constrain(volume, 0, 1);
    if (m_clickSoundLocation.empty()) return;
    SorbeluneSoundsEngine::loadSound(m_clickSoundLocation, m_clickSoundLocation);
}

// Passing an empty function turns the callback off; the listener stays registered and does
// nothing.
void GuiGeneralButton::setOnHover(std::function<void()> callback) {
    m_hoverCallback = std::move(callback);
    addEventListener(platform::MouseEvent::MOUSE_OVER, platform::bind(this, &GuiGeneralButton::onHoverOver));
}

void GuiGeneralButton::onHoverOver(platform::MouseEvent&) {
    if (m_hoverCallback) {
        // The copy lets the callback call setOnHover or destroy without ending the function that
        // is running.
        const auto callback = m_hoverCallback;
        callback();
    }
}

// The callback is cleared as well as the listener removed, so a hover handler called afterwards
// has nothing to run.
void GuiGeneralButton::destroy() {
    GuiElement::destroy();
    m_hoverCallback = nullptr;
    platform::Sprite::removeEventListener(platform::MouseEvent::MOUSE_OVER,
                                          platform::bind(this, &GuiGeneralButton::onHoverOver));
}

}  // namespace pimora
