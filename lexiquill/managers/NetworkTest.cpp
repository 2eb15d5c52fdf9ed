/*
 * Turns the status events of a URL monitor into opening or closing the error popup. The
 * constructor sets the interval, adds the listener and starts the polling; from then on onStatus
 * does the work, and offline and connectionError let other code raise the same popup.
 */
#include "lexiquill/managers/NetworkTest.hpp"

#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/net/URLMonitor.hpp"

namespace lexiquill {

const platform::ClassInfo& NetworkTest::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::NetworkTest");
    return info;
}

NetworkTest::NetworkTest() : m_monitor(std::make_shared<platform::URLMonitor>(Globals::probeURL)) {
    m_monitor->setPollInterval(POLL_INTERVAL);
    // The listener holds a raw this, so it first checks this token. m_alive is the last member
    // declared and so the first destroyed: an event arriving after that finds the token expired
    // and is ignored.
    std::weak_ptr<char> alive = m_alive;
    m_monitor->addEventListener(platform::StatusEvent::STATUS, [this, alive](platform::Event& e) {
        if (alive.lock()) onStatus(e);
    });
    // Started last, so that the listener is in place before the first result can arrive.
    m_monitor->start();
}

NetworkTest::~NetworkTest() { m_monitor->stop(); }

void NetworkTest::onStatus(platform::Event& e) {
    auto* status = dynamic_cast<platform::StatusEvent*>(&e);
    if (!status) return;
    if (status->code == platform::URLMonitor::AVAILABLE) {
        auto& screens = pimora::ScreenManager::Instance();
        // With another screen in front there is nothing to take down, and that screen stays
        // untouched.
        if (screens.currentScreenID() == u"ErrorPopup") {
            screens.getScreenByID(u"ErrorPopup")->clear();
            screens.clearPopup();
        }
    } else {
        // Any code other than AVAILABLE counts as lost.
        offline();
    }
}

void NetworkTest::offline() { GraphicManager::Instance().showErrorPopup(u"noInternet", u"No Internet Connection", true); }

void NetworkTest::connectionError(const platform::Value&) { offline(); }

}  // namespace lexiquill
