// ads_peer [PORT]: the ads-configuration service stand-in, printing the token of each request.
#include <cstdio>
#include <exception>

#include "tests/peers/AdsPeer.hpp"
#include "tests/peers/PeerMain.hpp"

// Runs the ads peer until SIGINT or SIGTERM, blocking both before the peer is built, and exits
// with 2 when no port comes back, 1 after an exception and 0 after a stop.
int main(int argc, char** argv) {
    int port = peers::portFromArguments(argc, argv, "ads_peer");
    if (port < 0) return 2;
    peers::blockStopSignals();
    try {
        peers::AdsPeer peer(port);
        peer.onRequest([](const std::string& token) {
            std::printf("GetAdsProvidersWaterfall Token=%s\n", token.c_str());
            // Flushed per line, so a reader on a pipe sees it at once.
            std::fflush(stdout);
        });
        std::printf("ads peer on %s\n", peer.baseUrl().c_str());
        std::fflush(stdout);
        peers::waitForStopSignal();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ads_peer: %s\n", e.what());
        return 1;
    }
    return 0;
}
