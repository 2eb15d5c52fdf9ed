#pragma once
// Runs a program from an argument vector (never through a shell), writes a text to its standard
// input and collects its standard output, with a time-out and a cap on the output. The program
// runs under a helper process of its own: a single-threaded fork of this one that makes itself
// the subreaper of everything the program starts, and when the program ends, times out or is
// told to stop, kills and reaps every descendant (also those that left the process group or the
// session) before it exits. This process waits only for the helper.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace services {

class ChildProcess {
public:
    struct Result {
        bool started = false;
        bool timedOut = false;
        bool tooMuchOutput = false;  // the output passed the cap; what came is cut there
        int exitCode = -1;           // -1 when it did not exit normally
        std::string output;
    };

    // The runs under way of one owner, so that all of them can be ended at once.
    class Group {
    public:
        // Ends every run under way (they come back as not exited) and refuses new ones; waits
        // up to the given time for those runs to be over, all their processes gone.
        void endAll(std::chrono::milliseconds wait);

    private:
        friend class ChildProcess;
        std::mutex m_mutex;
        std::condition_variable m_ended;
        std::set<pid_t> m_helpers;
        bool m_closed = false;
    };

    static Result run(const std::vector<std::string>& argv, const std::string& input, int timeoutMs, size_t maxOutput,
                      Group* group = nullptr);
};

}  // namespace services
