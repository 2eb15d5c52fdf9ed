// graph_peer [PORT]: the stand-in for Facebook's hosts (Graph API, dialogs, mobile site).
#include <cstdio>
#include <exception>

#include "tests/peers/GraphPeer.hpp"
#include "tests/peers/PeerMain.hpp"

int main(int argc, char** argv) {
    int port = peers::portFromArguments(argc, argv, "graph_peer");
    if (port < 0) return 2;
    peers::blockStopSignals();
    try {
        peers::GraphPeer peer(port);
        std::printf("graph peer on %s\n", peer.base().c_str());
        std::fflush(stdout);
        peers::waitForStopSignal();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "graph_peer: %s\n", e.what());
        return 1;
    }
    return 0;
}
