/*
 * Hands each line to the sink when one is set, otherwise writes it to stdout.
 */
#include "platform/system/Trace.hpp"
#include "platform/core/ProcessState.hpp"

#include <cstdio>
#include <string>

namespace platform {

namespace {

struct Sinks {
    Trace::Sink sink;
};
Trace::Sink& sink() { return ProcessState::get<Sinks>().sink; }

}  // namespace

void Trace::trace(StringView line) {
    if (const Sink& s = sink()) {
        s(String(line));
        return;
    }
    std::string out = toUtf8(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Flushed per line, so output is not left in the buffer if the program dies.
    std::fflush(stdout);
}

void Trace::setSink(Sink s) { sink() = std::move(s); }

}  // namespace platform
