#pragma once
// Shared by the peer programs: the port from the command line and a wait for SIGINT/SIGTERM.
namespace peers {

// The port given as the only argument (default 8080); -1 after printing the usage.
int portFromArguments(int argc, char** argv, const char* program);
// Call first, before any thread starts: SIGINT and SIGTERM then reach only the wait below.
void blockStopSignals();
// Blocks until the process is asked to stop.
void waitForStopSignal();

}  // namespace peers
