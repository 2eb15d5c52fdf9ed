#pragma once
// A host runs the runtime's loop around one stage and shows it: the window host on SDL2, or
// the headless host that renders offscreen. Both take the command line's options, feed input
// into the stage's StageInput, play the scripted input, and can write what the user sees as a
// PNG. While a host lives, Application::exit ends its run instead of the process, and run()
// returns the exit code.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/RedrawTracker.hpp"
#include "platform/display/Stage.hpp"
#include "platform/hosts/HostOptions.hpp"
#include "platform/input/StageInput.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

class Host {
public:
    explicit Host(const HostOptions& options);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The window host unless options.headless. Throws IOError when no window can be opened.
    static std::unique_ptr<Host> create(const HostOptions& options);

    const HostOptions& options() const { return m_options; }
    Stage& stage() { return *m_stage; }
    const StagePtr& stagePtr() const { return m_stage; }
    StageInput& input() { return *m_input; }

    // Runs until the app leaves, the window closes or (headless, screenshot) the time is up.
    virtual int run() = 0;
    virtual bool hasWindow() const = 0;

    // The frame as the user sees it: the stage (rendered now when it changed) with the
    // overlays above it. Owned by the host; valid until the next call.
    cairo_surface_t* composeFrame();
    // How many frames composeFrame drew (a frame with no change draws none).
    uint64_t composedFrames() const { return m_composed; }
    // How many pixels the last composed frame copied and painted.
    uint64_t lastComposedPixels() const { return m_lastPixels; }
    // The next composeFrame copies and paints the whole frame, not only what changed.
    void invalidateFrame() { m_whole = true; }
    // Writes the composed frame as a PNG; false when it cannot be written.
    bool writeScreenshot(const std::string& path);
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_exitCode; }

protected:
    // Starts the timers of the scripted input and of the screenshot; `finished` is called
    // after the screenshot (or after runMs when headless without one).
    void startScript();
    // The screenshot's time came (or the headless run is over): writes it, then stops.
    virtual void timeUp();
    bool screenshotFailed() const { return m_screenshotFailed; }

private:
    void paintSoftKeyboard(cairo_t* cr);
    // Outlines the areas on the frame, for showRepaints.
    void outlineAreas(const std::vector<RedrawTracker::Area>& areas);

    HostOptions m_options;
    StagePtr m_stage;
    std::unique_ptr<StageInput> m_input;
    std::vector<TimerId> m_timers;  // the script's, cleared with the host
    uint64_t m_frameHook = 0;
    uint64_t m_overlay = 0;
    cairo_surface_t* m_frame = nullptr;
    uint64_t m_lastOverlayVersion = ~0ull;
    uint64_t m_composed = 0;
    uint64_t m_lastPixels = 0;
    bool m_whole = true;
    // Outlined by the last frame (with showRepaints).
    std::vector<RedrawTracker::Area> m_outlined;
    bool m_keyboardShown = false;
    Rectangle m_keyboardRect;
    bool m_exitRequested = false;
    int m_exitCode = 0;
    bool m_screenshotFailed = false;
};

}  // namespace platform
