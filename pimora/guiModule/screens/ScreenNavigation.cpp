/*
 * Keeps the state behind screen changes: the number of the chain under way, at most one waiting
 * popup, the history and the time of the last reported visit. A change takes its number from
 * begin(), and chainEnded() with that number releases the waiting popup. An outdated number is
 * ignored there, so only the latest change counts.
 */
#include "pimora/guiModule/screens/ScreenNavigation.hpp"

#include <algorithm>

#include "pimora/analyticsSolutions/Analytics.hpp"
#include "pimora/analyticsSolutions/engines/Vexlo.hpp"
#include "pimora/analyticsSolutions/log/FlowLogger.hpp"
#include "pimora/guiModule/settings/GuiModuleStatus.hpp"
#include "pimora/log/Logger.hpp"
#include "platform/core/Number.hpp"
#include "platform/runtime/Runtime.hpp"

namespace pimora {

using platform::String;

uint32_t ScreenNavigationBase::buildDelay() {
    return static_cast<uint32_t>(std::max<int32_t>(ScreensSettings::SCREEN_BUILD_DELAY, 0));
}

ScreenNavigationBase::Chain ScreenNavigationBase::begin() { return m_underWay = ++m_lastChain; }

void ScreenNavigationBase::abandon(Chain chain, Chain before) {
    // With chain 5 begun over chain 4, abandon(5, 4) puts 4 back under way, but does nothing once
    // 6 has begun.
    if (m_underWay == chain) m_underWay = before;
}

bool ScreenNavigationBase::holdPopup(const String& type, const String& id, std::function<void()> show) {
    if (type != ScreenType::POPUP || !m_underWay) return false;
    // A second popup replaces the one already waiting.
    m_heldID = id;
    m_heldPopup = std::move(show);
    return true;
}

void ScreenNavigationBase::chainEnded(Chain chain) {
    if (chain == 0 || chain != m_underWay) return;
    m_underWay = 0;
    // The state is reset before the call, because show() may start a change or hold another popup
    // itself.
    auto show = std::exchange(m_heldPopup, nullptr);
    m_heldID.clear();
    if (show) show();
}

void ScreenNavigationBase::dropHeldPopup() {
    m_heldPopup = nullptr;
    m_heldID.clear();
}

void ScreenNavigationBase::forgetHeld(const String& id) {
    if (m_heldPopup && m_heldID == id) dropHeldPopup();
}

void ScreenNavigationBase::forgetChanges() {
    m_underWay = 0;
    dropHeldPopup();
}

void ScreenNavigationBase::back(const std::function<void(const String&)>& visit, const String& logAs) {
    if (history.size() < 2) {
        GuiModuleStatus::logger()->warn(u"Can't go back, there is no more screens in ScreenManager's history", logAs);
        return;
    }
    struct Restore {
        bool& flag;
        bool kept;
        ~Restore() { flag = kept; }
    } restore{keepInHistory, keepInHistory};
    keepInHistory = false;
    history.pop_back();
    // A copy: the screen's init or reset may change the history while it comes.
    const String id = history.back();
    visit(id);
}

void ScreenNavigationBase::clearHistory(const String& currentID) {
    history.clear();
    if (!currentID.empty()) history.push_back(currentID);
}

void ScreenNavigationBase::reportScreen(const String& sourceID, const String& targetID) {
    const double now = platform::getTimer();
    // Whole seconds since the last report, rounded down: 12700 ms gives "12". The first report has
    // no earlier time, marked by NaN, and sends "0".
    const String seconds =
        std::isnan(m_lastVisit) ? String(u"0") : platform::Number::toString(std::floor((now - m_lastVisit) / 1000));
    m_lastVisit = now;
    Analytics::logger().screen(sourceID, targetID, seconds);
    if (Analytics::isReady()) Analytics::trackPageview(targetID);
    if (auto vexlo = Analytics::pimoraAnalytics()) vexlo->screen(sourceID, targetID, seconds);
}

}  // namespace pimora
