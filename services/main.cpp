// lexiquill_services --port N [--settings FILE]: serves the local services on 127.0.0.1 until
// SIGINT or SIGTERM. Port 0 takes a free port; "listening on 127.0.0.1:PORT" is printed once
// the services answer. On a stop signal it stops accepting, gives answers under way a short
// grace, ends the translations' processes and exits, whatever a check is still computing.
#include "services/LocalServices.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: lexiquill_services --port N [--settings FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    std::string settingsFile;
    bool settingsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            try {
                size_t used = 0;
                port = std::stoi(argv[++i], &used);
                if (argv[i][used] != '\0' || port < 0 || port > 65535) return usage();
            } catch (const std::exception&) {
                return usage();
            }
        } else if (arg == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
            settingsGiven = true;
        } else {
            return usage();
        }
    }
    if (port < 0) return usage();

    // The signals that end the program are taken synchronously below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        services::ServiceSettings settings =
            settingsGiven ? services::ServiceSettings::load(settingsFile) : services::ServiceSettings::load();
        services::LocalServices svc(std::move(settings));
        const int bound = svc.start(port);
        std::cout << "listening on 127.0.0.1:" << bound << std::endl;
        int sig = 0;
        sigwait(&stopSignals, &sig);
        svc.shutdown();
        // Nothing needs flushing or freeing, and a check may still be computing on a handler
        // thread: the process ends here rather than wait for it.
        std::fflush(nullptr);
        std::_Exit(0);
    } catch (const std::exception& e) {
        std::cerr << "lexiquill_services: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
