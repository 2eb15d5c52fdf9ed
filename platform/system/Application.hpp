#pragma once
// Ending the application. By default exit(code) stops the runtime's loop and ends the
// process with the code (normal exit: the local stores are written); tests install a
// handler that records the call instead.
#include <functional>

namespace platform {

class Application {
public:
    using ExitHandler = std::function<void(int code)>;

    static void exit(int code = 0);
    // Null returns to the default.
    static void setExitHandler(ExitHandler handler);
};

}  // namespace platform
