#include "platform/net/RuntimeWatch.hpp"

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {
// A type nobody dispatches: the listener only carries the marker.
constexpr char16_t kMarkerType[] = u"platform.net.runtimeMarker";
}  // namespace

bool RuntimeWatch::renew() {
    if (current()) return false;
    Runtime& rt = Runtime::instance();
    auto marker = std::make_shared<char>(0);
    rt.uncaughtErrorEvents().addEventListener(kMarkerType, [marker](Event&) {});
    m_marker = marker;
    m_runtime = &rt;
    return true;
}

bool RuntimeWatch::current() const {
    // A live marker alone could belong to a runtime that is alive but no longer the process's.
    return !m_marker.expired() && m_runtime == &Runtime::instance();
}

}  // namespace platform
