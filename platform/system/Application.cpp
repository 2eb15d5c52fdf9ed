#include "platform/system/Application.hpp"
#include "platform/core/ProcessState.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

struct Handler {
    Application::ExitHandler exit;
};
Application::ExitHandler& handler() { return ProcessState::get<Handler>().exit; }

}  // namespace

void Application::exit(int code) {
    if (ExitHandler h = handler()) {
        h(code);
        return;
    }
    Runtime::instance().stop();
    std::fflush(nullptr);
    // std::exit, not _exit: static destructors and exit hooks run, so stores are written.
    std::exit(code);
}

void Application::setExitHandler(ExitHandler h) { handler() = std::move(h); }

}  // namespace platform
