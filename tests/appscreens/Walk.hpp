#pragma once
// The app used as a person uses it, from the main menu: the Writer option, a tap into the card,
// a typed text with errors and a "<" and an "&", the check, the marks, Next and Prev, the
// Enrichment screen and back at the same mark, a suggestion applied, the copy and its popup, the
// menu button back to the main menu, and Escape there. Each step waits until what it needs is on
// the screen, then acts through a driver (scripted input of the headless host, or SDL events of
// the window host), so the same walk serves both hosts and both clocks.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/String.hpp"

namespace appscreenstest {

class WalkDriver {
public:
    virtual ~WalkDriver() = default;
    virtual void tap(double stageX, double stageY) = 0;
    virtual void type(const platform::String& text) = 0;
    virtual void escape() = 0;
    virtual void shot(const std::string& name) = 0;
};

class Walk {
public:
    static const platform::String& typed();
    static const platform::String& corrected();

    struct Step {
        std::string name;
        std::function<bool()> ready;       // what the step waits for
        std::function<void(WalkDriver&)> act;
    };
    static std::vector<Step> steps();
    // Whether no screen change, slide or tween is under way.
    static bool settled();
};

}  // namespace appscreenstest
