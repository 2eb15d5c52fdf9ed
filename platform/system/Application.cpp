#include "platform/system/Application.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

Application::ExitHandler& handler() {
    static Application::ExitHandler h;
    return h;
}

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

void Application::resetForTests() { handler() = nullptr; }

}  // namespace platform
