#include "platform/net/URLMonitor.hpp"

#include <algorithm>

#include "platform/events/HTTPStatusEvent.hpp"
#include "platform/events/IOErrorEvent.hpp"
#include "platform/events/SecurityErrorEvent.hpp"
#include "platform/events/StatusEvent.hpp"
#include "platform/net/URLLoader.hpp"

namespace platform {

URLMonitor::URLMonitor(URLRequest request, std::vector<int> acceptable)
    : acceptableStatusCodes(std::move(acceptable)), m_request(std::move(request)) {
    if (m_request.method.empty() || toUpperCase(m_request.method) == URLRequestMethod::GET) {
        m_request.method = URLRequestMethod::HEAD;
    }
    m_loader = URLLoader::create();
    // The loader is owned here and closed before this object goes, so the raw pointer is safe.
    m_loader->addEventListener(HTTPStatusEvent::HTTP_STATUS, [this](Event& e) {
        m_status = static_cast<HTTPStatusEvent&>(e).status;
    });
    m_loader->addEventListener(EventType::COMPLETE, [this](Event&) {
        bool ok = m_status == 0 ||
                  std::find(acceptableStatusCodes.begin(), acceptableStatusCodes.end(), m_status) !=
                      acceptableStatusCodes.end();
        result(ok);
    });
    m_loader->addEventListener(IOErrorEvent::IO_ERROR, [this](Event&) { result(false); });
    m_loader->addEventListener(SecurityErrorEvent::SECURITY_ERROR, [this](Event&) { result(false); });
}

URLMonitor::~URLMonitor() {
    disarm();
    m_loader->close();
    m_loader->removeAllEventListeners();
}

void URLMonitor::setPollInterval(double ms) {
    m_pollInterval = std::max(0.0, ms);
    if (m_running) arm();
}

void URLMonitor::start() {
    if (m_running) return;
    m_running = true;
    m_reported = false;
    check();
    arm();
}

void URLMonitor::stop() {
    if (!m_running) return;
    m_running = false;
    disarm();
    m_loader->close();
}

void URLMonitor::arm() {
    disarm();
    if (m_pollInterval <= 0) return;
    m_watch.renew();
    std::weak_ptr<char> alive = m_alive;
    uint64_t generation = ++m_generation;
    // Inert once this object is gone or the timer was replaced (even one left running in a
    // runtime that could not be asked to clear it).
    m_timer = Runtime::instance().setInterval(m_pollInterval, [this, alive, generation] {
        if (!alive.expired() && generation == m_generation) check();
    });
    m_timerSet = true;
}

void URLMonitor::disarm() {
    if (!m_timerSet) return;
    m_timerSet = false;
    ++m_generation;
    // A timer of a runtime that has been replaced is gone with it; its id means nothing now.
    if (m_watch.current()) Runtime::instance().clearTimer(m_timer);
}

void URLMonitor::check() {
    if (!m_running || m_loader->loading()) return;
    m_status = 0;
    m_loader->load(m_request);
}

void URLMonitor::result(bool available) {
    bool changed = !m_reported || available != m_available;
    m_available = available;
    m_reported = true;
    if (!changed) return;
    dispatch<StatusEvent>(String(StatusEvent::STATUS), false, false,
                          String(available ? AVAILABLE : UNAVAILABLE), String(u"status"));
}

}  // namespace platform
