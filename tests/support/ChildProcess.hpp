#pragma once
// Re-runs the current test binary as a child process limited to one test, with extra
// environment variables: the child test reads them to know what to do. For tests of what
// survives a process, of exit codes, and of being killed mid-write.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Starts `binary --gtest_filter=<testFilter>` with the parent's environment plus `env`
    // (replacing variables of the same name). Throws std::runtime_error when it cannot start.
    ChildProcess(const std::string& binary, const std::string& testFilter, const Environment& env);
    // Kills (SIGKILL) and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    void kill(int signal);
    // Waits for the end; the wait status (see exitCode / killedBy).
    int wait();
    // The exit code, or -1 when it did not exit normally.
    static int exitCode(int status);
    // The signal that ended it, or 0.
    static int killedBy(int status);

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};

}  // namespace testsupport
