/*
 * Starts a test binary with posix_spawn and tracks the child until it is reaped. wait() stores the
 * status and sets m_reaped, which kill(), later waits and the destructor consult, so the child is
 * reaped once. The static helpers decode the status that wait() returns.
 */
#include "tests/support/ChildProcess.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::string& binary, const std::string& testFilter,
                           const Environment& env) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // The "=" is part of the comparison, so overriding PATH leaves a variable such as PATHEXT
        // alone.
        for (const auto& [name, value] : env)
            if (entry.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
        if (!replaced) envText.push_back(entry);
    }
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    // These pointers lead into the strings of envText, which must not change from here until the
    // spawn.
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string filter = "--gtest_filter=" + testFilter;
    std::string brief = "--gtest_brief=1";
    std::vector<char*> argv{const_cast<char*>(binary.c_str()), filter.data(), brief.data(), nullptr};
    int rc = posix_spawn(&m_pid, binary.c_str(), nullptr, nullptr, argv.data(), envp.data());
    // posix_spawn returns the error number instead of setting errno.
    if (rc != 0) throw std::runtime_error("cannot start " + binary + ": " + std::strerror(rc));
}

ChildProcess::~ChildProcess() {
    if (!m_reaped) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
}

void ChildProcess::kill(int signal) {
    // Once the child is reaped, the system may give its pid to another process, which the signal
    // would then hit.
    if (!m_reaped) ::kill(m_pid, signal);
}

int ChildProcess::wait() {
    if (m_reaped) return m_status;
    while (waitpid(m_pid, &m_status, 0) < 0) {
        // A signal handled by this process can interrupt the wait, which is then simply repeated.
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    m_reaped = true;
    return m_status;
}

int ChildProcess::exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int ChildProcess::killedBy(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

}  // namespace testsupport
