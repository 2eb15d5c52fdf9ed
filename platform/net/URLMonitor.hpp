#pragma once
// Watches whether a URL answers. start() checks at once and then every pollInterval ms (0:
// only at start); "status" (StatusEvent, level "status", code "Service.available" or
// "Service.unavailable") follows the first check after start() and every check whose result
// differs from the last one. A check is a HEAD request unless the request names a method other
// than GET; it counts as available when it completes with an acceptable status (a local file
// that loads counts too). A check still in flight when the next one is due is not doubled.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/net/RuntimeWatch.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

class URLLoader;

class URLMonitor : public EventDispatcher {
public:
    static constexpr char16_t AVAILABLE[] = u"Service.available";
    static constexpr char16_t UNAVAILABLE[] = u"Service.unavailable";

    explicit URLMonitor(URLRequest request, std::vector<int> acceptableStatusCodes = {200, 202, 204, 205, 206});
    explicit URLMonitor(String url) : URLMonitor(URLRequest(std::move(url))) {}
    ~URLMonitor() override;

    const URLRequest& urlRequest() const { return m_request; }
    std::vector<int> acceptableStatusCodes;

    double pollInterval() const { return m_pollInterval; }
    void setPollInterval(double ms);  // restarts the wait when running

    void start();
    void stop();  // a check in flight is dropped
    bool running() const { return m_running; }
    bool available() const { return m_available; }

private:
    URLRequest m_request;
    std::shared_ptr<URLLoader> m_loader;
    double m_pollInterval = 0;
    bool m_running = false;
    bool m_available = false;
    bool m_reported = false;  // a status went out since start()
    int m_status = 0;
    TimerId m_timer = 0;
    bool m_timerSet = false;
    uint64_t m_generation = 0;
    RuntimeWatch m_watch;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);

    void check();
    void result(bool available);
    void arm();
    void disarm();
};

}  // namespace platform
