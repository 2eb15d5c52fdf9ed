/*
 * Routes a URL to one of three transports, first claim wins, after showing it to an observer kept
 * in process state. The local transport is the fallback and is not asked whether it handles the
 * URL.
 */
#include "platform/net/Transports.hpp"

#include "platform/core/ProcessState.hpp"
#include "platform/net/AssetDirectory.hpp"

namespace platform {

namespace {
struct TransportObserver {
    std::function<void(std::string_view)> observer;
};
}  // namespace

void Transports::observe(std::function<void(std::string_view url)> observer) {
    ProcessState::get<TransportObserver>().observer = std::move(observer);
}

void Transports::observed(std::string_view url) {
    // An empty std::function tests false, so observing with null turns this off.
    if (auto* o = ProcessState::find<TransportObserver>(); o && o->observer) o->observer(url);
}

Transport& Transports::forUrl(std::string_view url) {
    observed(url);
    if (ScriptedTransport::instance().handles(url)) return ScriptedTransport::instance();
    if (CurlTransport::handles(url)) return CurlTransport::instance();
    return LocalFileTransport::instance();
}

}  // namespace platform
