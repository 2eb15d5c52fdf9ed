#pragma once
// Runs a program from an argument vector (never through a shell) in a process group of its
// own, writes a text to its standard input, and collects its standard output, with a time-out
// that kills the whole group.
#include <string>
#include <vector>

namespace services {

class ChildProcess {
public:
    struct Result {
        bool started = false;
        bool timedOut = false;
        int exitCode = -1;  // -1 when it did not exit normally
        std::string output;
    };

    static Result run(const std::vector<std::string>& argv, const std::string& input, int timeoutMs);
};

}  // namespace services
