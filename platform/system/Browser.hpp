#pragma once
// Opening a URL in the system's browser or mail program. Only http, https and mailto URLs
// are opened: the text often comes from the user or a server, and handing the desktop's
// opener a file:, javascript: or custom-scheme URL could open files or start programs. The
// URL goes to xdg-open as one argument of an argument vector, never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/String.hpp"

namespace platform {

class Browser {
public:
    using Opener = std::function<void(const String& url)>;
    using Spawner = std::function<void(const std::vector<std::string>& argv)>;

    // SecurityError for a URL that is not allowed (nothing is started); IOError when the
    // opener cannot be started.
    static void navigateToURL(StringView url);
    // "http://..." / "https://..." (scheme letters in any case) or "mailto:" plus an address,
    // with no control characters.
    static bool isAllowedUrl(StringView url);

    // Replaces the whole opening (tests record URLs); null returns to xdg-open.
    static void setOpener(Opener opener);
    // Replaces only the process start (tests record the argument vector); null returns to
    // spawnDetached.
    static void setSpawner(Spawner spawner);

    // Starts argv[0] (looked up in PATH) with the arguments, without a shell, in its own
    // session, with stdin and stdout on /dev/null; it is reaped in the background. IOError
    // when it cannot be started. Returns its process id.
    static int spawnDetached(const std::vector<std::string>& argv);
};

}  // namespace platform
