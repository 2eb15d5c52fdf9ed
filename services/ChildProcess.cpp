#include "services/ChildProcess.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace services {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The program's path: as given when it names a directory, else the first executable file of
// that name on PATH; empty when there is none.
std::string resolved(const std::string& name) {
    auto runnable = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) return runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        const size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = colon > start ? dirs.substr(start, colon - start) : ".";
        if (runnable(dir + "/" + name)) return dir + "/" + name;
        start = colon + 1;
    }
    return {};
}

// What the helper needs, made before the fork: after it only async-signal-safe calls are made.
struct Spawn {
    const char* path;
    char* const* argv;
    char* const* envp;
    int in;    // read end of the program's standard input
    int out;   // write end of its standard output
    int done;  // write end of the helper's report
    pid_t parent;
};

constexpr int kEnded = -1;  // reported when the program was ended rather than ending itself

// The helper's own code, signal-safe: no allocation, no locks, no stdio.
namespace helper {

char* decimal(char* at, long v) {  // writes v and returns the end
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) *at++ = digits[--n];
    return at;
}

char* copy(char* at, const char* s) {
    while (*s) *at++ = *s++;
    return at;
}

// Reaps what has ended; keeps the program's status. False when no child is left.
bool reap(pid_t program, int* status, bool* programEnded, bool* any) {
    for (;;) {
        int st = 0;
        const pid_t r = ::waitpid(-1, &st, WNOHANG);
        if (r > 0) {
            *any = true;
            if (r == program && !*programEnded) {
                *status = st;
                *programEnded = true;
            }
            continue;
        }
        return !(r < 0 && errno == ECHILD);
    }
}

// Kills the processes whose parent is this one, from the kernel's list of its children.
// False when the list cannot be read.
bool killListedChildren() {
    char path[64];
    char* end = copy(path, "/proc/self/task/");
    end = decimal(end, ::getpid());
    end = copy(end, "/children");
    *end = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[4096];
    long pid = -1;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] >= '0' && buf[i] <= '9') {
                pid = (pid < 0 ? 0 : pid * 10) + (buf[i] - '0');
            } else if (pid > 0) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                pid = -1;
            }
        }
    }
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
    ::close(fd);
    return true;
}

// The same from every process's parent id, where the kernel keeps no list of children.
void killChildrenByScan() {
    const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const pid_t self = ::getpid();
    alignas(dirent64) char entries[8192];
    for (;;) {
        const ssize_t n = ::getdents64(dir, entries, sizeof entries);
        if (n <= 0) break;
        for (ssize_t off = 0; off < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(entries + off);
            off += d->d_reclen;
            long pid = 0;
            const char* c = d->d_name;
            for (; *c >= '0' && *c <= '9'; ++c) pid = pid * 10 + (*c - '0');
            if (*c != '\0' || pid <= 0) continue;
            char path[64];
            char* end = copy(path, "/proc/");
            end = decimal(end, pid);
            end = copy(end, "/stat");
            *end = '\0';
            const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char stat[512];
            const ssize_t got = ::read(fd, stat, sizeof stat - 1);
            ::close(fd);
            if (got <= 0) continue;
            // "pid (name) state ppid ...": the name may hold anything, so from the last ')'.
            ssize_t i = got - 1;
            while (i > 0 && stat[i] != ')') --i;
            i += 4;  // past ") S "
            long ppid = 0;
            for (; i < got && stat[i] >= '0' && stat[i] <= '9'; ++i) ppid = ppid * 10 + (stat[i] - '0');
            if (ppid == self) ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    ::close(dir);
}

// Kills and reaps every descendant. As the subreaper this process inherits each orphan, so
// killing its children over and over until none is left reaches the whole tree, whatever
// process group or session a descendant moved to.
void endDescendants(pid_t program, int* status, bool* programEnded) {
    if (program > 0 && !*programEnded) ::kill(-program, SIGKILL);  // its group in one go
    for (int idle = 0;;) {
        if (!killListedChildren() || idle > 20) killChildrenByScan();
        bool any = false;
        if (!reap(program, status, programEnded, &any)) return;
        idle = any ? 0 : idle + 1;
        if (!any) {
            const timespec pause{0, 1000000};
            ::nanosleep(&pause, nullptr);
        }
    }
}

[[noreturn]] void serve(const Spawn& s) {
    // The pipes go to 0 and 1 for the program and 3 for the report; every other descriptor of
    // the service (its listener, its clients' connections) is closed here.
    const int in = ::fcntl(s.in, F_DUPFD, 10), out = ::fcntl(s.out, F_DUPFD, 10), done = ::fcntl(s.done, F_DUPFD, 10);
    if (in < 0 || out < 0 || done < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(done, 3) < 0) ::_exit(1);
    const int nul = ::open("/dev/null", O_WRONLY);
    if (nul >= 0) ::dup2(nul, 2);
    if (::syscall(SYS_close_range, 4u, ~0u, 0u) != 0)
        for (int fd = 4; fd < 65536; ++fd) ::close(fd);
    ::fcntl(3, F_SETFD, FD_CLOEXEC);

    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the service going away ends the run too
    if (::getppid() != s.parent) ::_exit(1);

    // All signals are blocked (the service blocked them before the fork); the ones that end
    // the run are taken with sigwaitinfo, so they must not be ignored.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &dfl, nullptr);

    const pid_t program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        for (int sig = 1; sig < NSIG; ++sig) {  // what the service ignores (SIGPIPE) the program must not
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) ::sigaction(sig, &dfl, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(s.path, s.argv, s.envp);
        ::_exit(127);
    }
    if (program > 0) ::setpgid(program, program);
    ::close(0);
    ::close(1);

    int status = 0;
    bool programEnded = false;
    if (program > 0) {
        sigset_t wake;
        sigemptyset(&wake);
        for (int sig : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&wake, sig);
        for (;;) {
            bool any = false;
            reap(program, &status, &programEnded, &any);
            if (programEnded) break;
            const int sig = ::sigwaitinfo(&wake, nullptr);
            if (sig == SIGTERM || sig == SIGINT || sig == SIGHUP) break;
        }
    }
    const int report = programEnded ? status : kEnded;
    endDescendants(program, &status, &programEnded);
    (void)!::write(3, &report, sizeof report);
    ::_exit(0);
}

}  // namespace helper

}  // namespace

void ChildProcess::Group::endAll(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_closed = true;
    for (pid_t helper : m_helpers) ::kill(helper, SIGTERM);
    m_ended.wait_for(lock, wait, [this] { return m_helpers.empty(); });
}

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& argv, const std::string& input, int timeoutMs,
                                       size_t maxOutput, Group* group) {
    Result result;
    if (argv.empty()) return result;
    const std::string path = resolved(argv[0]);
    if (path.empty()) return result;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e) env.push_back(*e);
    env.push_back(nullptr);

    int in[2] = {-1, -1}, out[2] = {-1, -1}, done[2] = {-1, -1};
    auto closeAll = [&] {
        for (int* p : {in, out, done}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
    };
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(done, O_CLOEXEC) != 0) {
        closeAll();
        return result;
    }
    const Spawn spawn{path.c_str(), args.data(), env.data(), in[0], out[1], done[1], ::getpid()};

    // Every signal is held back across the fork, so that the helper starts with them blocked
    // and a stop request cannot end it before it can clean up.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pid_t helperPid = -1;
    {
        std::optional<std::lock_guard<std::mutex>> lock;
        if (group) lock.emplace(group->m_mutex);
        if (!group || !group->m_closed) {
            helperPid = ::fork();
            if (helperPid == 0) helper::serve(spawn);
            if (helperPid > 0 && group) group->m_helpers.insert(helperPid);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    closeFd(in[0]);
    closeFd(out[1]);
    closeFd(done[1]);
    if (helperPid < 0) {
        closeAll();
        return result;
    }
    result.started = true;

    // A program that exits without reading all its input must not end this process with
    // SIGPIPE: the signal is held back in this thread and a pending one dropped at the end.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);

    // Feed the input and read the output together, so neither pipe can fill and stall; the
    // helper's report (its end) closes the run.
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (input.empty()) closeFd(in[1]);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::optional<Clock::time_point> backstop;  // set once the helper is told to end the run
    auto endRun = [&] {
        if (backstop) return;
        ::kill(helperPid, SIGTERM);
        backstop = Clock::now() + std::chrono::seconds(2);
        closeFd(in[1]);
    };
    int report = kEnded;
    size_t reportBytes = 0;
    char buf[16384];
    while (out[0] >= 0 || done[0] >= 0) {
        const auto now = Clock::now();
        if (!backstop && now >= deadline) {
            result.timedOut = true;
            endRun();
        }
        if (backstop && now >= *backstop) {
            ::kill(helperPid, SIGKILL);  // the helper is stuck; nothing else can be done
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>((backstop ? *backstop : deadline) - now).count();
        pollfd fds[3] = {{out[0], POLLIN, 0}, {done[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        const int n = ::poll(fds, 3, static_cast<int>(std::max<long long>(left, 1)));
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;
        if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
            const ssize_t w = ::write(in[1], input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<size_t>(w);
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written >= input.size()) closeFd(in[1]);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t r = ::read(out[0], buf, sizeof buf);
            if (r > 0) {
                const size_t room = maxOutput - std::min(maxOutput, result.output.size());
                result.output.append(buf, std::min(room, static_cast<size_t>(r)));
                if (static_cast<size_t>(r) > room) {
                    result.tooMuchOutput = true;
                    closeFd(out[0]);
                    endRun();
                }
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                closeFd(out[0]);
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t r = ::read(done[0], reinterpret_cast<char*>(&report) + reportBytes, sizeof report - reportBytes);
            if (r > 0) reportBytes += static_cast<size_t>(r);
            else if (r == 0 || (errno != EAGAIN && errno != EINTR)) closeFd(done[0]);
        }
    }
    closeAll();
    const timespec none{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (group) {
        std::lock_guard<std::mutex> lock(group->m_mutex);
        group->m_helpers.erase(helperPid);  // its report came: everything it ran is gone
        group->m_ended.notify_all();
    }
    int status = 0;
    while (::waitpid(helperPid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.timedOut && !result.tooMuchOutput && reportBytes == sizeof report && report != kEnded && WIFEXITED(report))
        result.exitCode = WEXITSTATUS(report);
    return result;
}

}  // namespace services
