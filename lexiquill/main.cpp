// The lexiquill program: builds the host and runs the runtime's loop. Until the display tree
// and its hosts exist it runs the loop for a moment and exits cleanly.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/Runtime.hpp"

namespace {

struct Options {
    double runMs = 500;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--run-ms" && i + 1 < argc) o.runMs = std::atof(argv[++i]);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts = parse(argc, argv);
    auto& rt = platform::Runtime::instance();
    rt.setTimeout(opts.runMs, [&rt] { rt.stop(); });
    rt.run();
    std::printf("lexiquill: the loop ran %llu frames and stopped cleanly\n",
                static_cast<unsigned long long>(rt.frameCount()));
    return 0;
}
