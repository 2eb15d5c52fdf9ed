#pragma once
// The program's command line:
//   --size WxH            the stage (and window) size, default 450x800
//   --headless            no window: the stage is rendered offscreen
//   --screenshot FILE     write a PNG of what is shown, then leave
//   --at MS               when to take it (default: 500 ms, or 100 ms after the last
//                         scripted input)
//   --settings FILE       the app's settings file
//   --virtual-time        headless: time moves as fast as the work allows
//   --run-ms MS           headless without a screenshot: how long to run (default 500)
//   --tap X,Y[@MS]        scripted input: a tap at a stage point (default at 0 ms)
//   --back[@MS]           scripted input: the back key
//   --no-soft-keyboard    the simulated soft keyboard never opens
//   --soft-keyboard-height PX
//   --show-repaints       outline the areas each frame repainted
//   --help
// Numbers are decimal; times are at most kMaxRunMs (one hour). A screenshot file that cannot
// be written is refused with the options, before the run.
#include <string>
#include <vector>

#include "platform/input/InputSettings.hpp"

namespace platform {

struct HostOptions {
    struct ScriptedInput {
        enum class Kind { Tap, Back };
        Kind kind = Kind::Tap;
        double x = 0;
        double y = 0;
        double atMs = 0;
    };

    static constexpr double kMaxRunMs = 3600000;

    int width = 450;
    int height = 800;
    bool headless = false;
    std::string screenshot;
    double atMs = -1;
    std::string settings;
    bool virtualTime = false;
    double runMs = 500;
    std::vector<ScriptedInput> script;
    InputSettings input;
    bool showRepaints = false;
    bool help = false;

    // When the screenshot is taken.
    double screenshotTime() const;
    // Throws ArgumentError naming the bad argument.
    static HostOptions parse(const std::vector<std::string>& args);
    static HostOptions parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace platform
