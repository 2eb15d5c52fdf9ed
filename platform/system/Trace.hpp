#pragma once
// The runtime's trace output: one line per call, UTF-8 on stdout unless a sink is set.
#include <functional>

#include "platform/core/String.hpp"

namespace platform {

class Trace {
public:
    using Sink = std::function<void(const String& line)>;

    static void trace(StringView line);
    // Null returns to stdout.
    static void setSink(Sink sink);
};

}  // namespace platform
