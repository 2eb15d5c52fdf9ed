/*
 * Schedules the timers before entering the loop; a failed screenshot returns 1 whatever the exit
 * code.
 */
#include "platform/hosts/HeadlessHost.hpp"

#include "platform/runtime/Runtime.hpp"

namespace platform {

HeadlessHost::HeadlessHost(const HostOptions& options) : Host(options) {}

int HeadlessHost::run() {
    startScript();
    Runtime::instance().run();
    if (screenshotFailed()) return 1;
    return exitCode();
}

}  // namespace platform
