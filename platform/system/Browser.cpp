/*
 * Checks a URL against a short list of schemes and hands it to a replaceable opener or, by
 * default, to xdg-open as a child process. navigateToURL() checks first, then prefers the
 * installed opener, then the installed spawner, then spawnDetached(). Both hooks live in one State
 * object obtained through ProcessState.
 */
#include "platform/system/Browser.hpp"
#include "platform/core/ProcessState.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Error.hpp"

extern char** environ;

namespace platform {

namespace {

struct State {
    Browser::Opener opener;
    Browser::Spawner spawner;
};

State& state() {
    return ProcessState::get<State>();
}

String lowerAscii(StringView s) {
    String out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

}  // namespace

bool Browser::isAllowedUrl(StringView url) {
    // Control characters are refused anywhere in the text; among them is NUL, which would cut the
    // argument short once it is passed as a C string.
    for (char16_t c : url)
        if (c < 0x20 || c == 0x7f) return false;
    size_t colon = url.find(u':');
    if (colon == StringView::npos) return false;
    String scheme = lowerAscii(url.substr(0, colon));
    StringView rest = url.substr(colon + 1);
    if (scheme == u"http" || scheme == u"https")
        return rest.size() > 2 && rest.substr(0, 2) == u"//";
    if (scheme == u"mailto") return !rest.empty();
    return false;
}

void Browser::navigateToURL(StringView url) {
    // The message leaves the URL out: it may carry a query with personal data.
    if (!isAllowedUrl(url))
        throw SecurityError(u"Only http, https and mailto URLs can be opened.");
    // The hook is copied before the call, so it can replace itself while running without
    // destroying the function in progress.
    if (Opener opener = state().opener) {
        opener(String(url));
        return;
    }
    std::vector<std::string> argv{"xdg-open", toUtf8(url)};
    if (Spawner spawner = state().spawner)
        spawner(argv);
    else
        spawnDetached(argv);
}

void Browser::setOpener(Opener opener) { state().opener = std::move(opener); }

void Browser::setSpawner(Spawner spawner) { state().spawner = std::move(spawner); }

int Browser::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) throw ArgumentError(u"No program to start.");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A session of its own: the program outlives a Ctrl-C on ours. Signal dispositions and
    // the mask go back to the defaults (the loop may ignore SIGPIPE).
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGQUIT}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the default signals set above would be ignored, and no new
    // session would start.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so rc is what the message
    // below is made from.
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        throw IOError(u"Cannot start " + fromUtf8(argv[0]) + u": " + fromUtf8(std::strerror(rc)));
    // An ended child stays a zombie until it is waited for; the detached thread does that without
    // holding up the caller, and retries when a signal interrupts the wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
}

}  // namespace platform
