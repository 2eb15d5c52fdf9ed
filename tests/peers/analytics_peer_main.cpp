// analytics_peer [PORT]: the analytics service stand-in, printing every request it records.
#include <cstdio>
#include <exception>

#include "tests/peers/AnalyticsPeer.hpp"
#include "tests/peers/PeerMain.hpp"

// Runs the analytics peer until SIGINT or SIGTERM, blocking both before the peer is built, and
// exits with 2 when no port comes back, 1 after an exception and 0 after a stop.
int main(int argc, char** argv) {
    int port = peers::portFromArguments(argc, argv, "analytics_peer");
    if (port < 0) return 2;
    peers::blockStopSignals();
    try {
        peers::AnalyticsPeer peer(port);
        peer.onRequest([](const peers::AnalyticsRequest& r) {
            // A request without data prints no Data field, which keeps it apart from one whose
            // data is empty.
            if (r.hasData) {
                std::printf("%s Token=%s Data=%s\n", r.servlet.c_str(), r.token.c_str(), r.data.c_str());
            } else {
                std::printf("%s Token=%s\n", r.servlet.c_str(), r.token.c_str());
            }
            std::fflush(stdout);
        });
        std::printf("analytics peer on %s\n", peer.baseUrl().c_str());
        std::fflush(stdout);
        peers::waitForStopSignal();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "analytics_peer: %s\n", e.what());
        return 1;
    }
    return 0;
}
