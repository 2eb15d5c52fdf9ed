/*
 * Reads a peer program's port from its arguments and lets its main thread sleep until SIGINT or
 * SIGTERM, with both signal functions sharing one set.
 */
#include "tests/peers/PeerMain.hpp"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace peers {

int portFromArguments(int argc, char** argv, const char* program) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [PORT]   (serves on 127.0.0.1, default port 8080; 0 picks one)\n", program);
        return -1;
    }
    if (argc == 1) return 8080;
    char* end = nullptr;
    long port = std::strtol(argv[1], &end, 10);
    // Trailing text is refused, so "80x" fails at the x, while 0 stays valid and lets the system
    // choose.
    if (!end || *end || port < 0 || port > 65535) {
        std::fprintf(stderr, "%s: not a port: %s\n", program, argv[1]);
        return -1;
    }
    return static_cast<int>(port);
}

namespace {
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}  // namespace

void blockStopSignals() {
    // Threads started later inherit this mask, so the signals stay pending for sigwait instead of
    // ending the process.
    sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void waitForStopSignal() {
    sigset_t set = stopSignals();
    int signal = 0;
    sigwait(&set, &signal);
}

}  // namespace peers
