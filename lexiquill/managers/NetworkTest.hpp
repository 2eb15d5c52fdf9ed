#pragma once
// Watches whether the probe address (Globals::probeURL) answers, every 30000 ms from construction
// to the end of the run. It acts on the first result and then on changes only: lost, it opens
// the error popup with "No Internet Connection"; back while the error popup is shown, it closes
// that popup.
#include <memory>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/Value.hpp"

namespace platform {
class Event;
class URLMonitor;
}  // namespace platform

namespace lexiquill {

class NetworkTest {
public:
    static const platform::ClassInfo& staticClassInfo();
    static constexpr double POLL_INTERVAL = 30000;

    NetworkTest();
    ~NetworkTest();
    NetworkTest(const NetworkTest&) = delete;
    NetworkTest& operator=(const NetworkTest&) = delete;

    // The error popup for lost connectivity.
    void offline();
    void connectionError(const platform::Value& anything = {});

    const std::shared_ptr<platform::URLMonitor>& monitor() const { return m_monitor; }

private:
    void onStatus(platform::Event& e);

    std::shared_ptr<platform::URLMonitor> m_monitor;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

}  // namespace lexiquill
