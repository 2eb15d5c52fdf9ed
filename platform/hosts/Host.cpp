/*
 * Ties one stage to the runtime and keeps a composed frame of stage, overlays and simulated
 * keyboard. The constructor registers hooks that capture the host, and the destructor takes them
 * back. composeFrame() renders the stage, collects the areas that changed, and recopies only those
 * into m_frame, which persists between calls. startScript() sets timers that feed the scripted
 * input and finally call timeUp(), which writes the screenshot from a composed frame and stops the
 * loop.
 */
#include "platform/hosts/Host.hpp"

#include <cstdio>

#include "platform/hosts/HeadlessHost.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/extensions/ExtensionRegistry.hpp"
#include "platform/extensions/KeyboardSizeExtension.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/display/RedrawTracker.hpp"
#include "platform/hosts/WindowHost.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Application.hpp"

namespace platform {

namespace {

// Virtual time has to be in place before the stage attaches to the runtime.
const HostOptions& withClock(const HostOptions& options) {
    if (options.headless && options.virtualTime) Runtime::useClock(std::make_unique<VirtualClock>());
    return options;
}

}  // namespace

// withClock runs in the initialiser of m_options, which is declared before m_stage, so the clock
// is set before the stage is made. Reordering those two members would break this.
Host::Host(const HostOptions& options)
    : m_options(withClock(options)), m_stage(make<Stage>(options.width, options.height)) {
    m_input = std::make_unique<StageInput>(m_stage, options.input);
    Application::setExitHandler([this](int code) {
        m_exitRequested = true;
        m_exitCode = code;
        Runtime::instance().stop();
    });
    // Objects that move under a still pointer get their over and out events once a frame.
    m_frameHook = Runtime::instance().addRenderHook([this] { m_input->frame(); });
    m_overlay = OverlayLayer::add(m_stage.get(), [this](cairo_t* cr) { paintSoftKeyboard(cr); });
    // The phone's keyboard-size extension, answered from this stage's simulated keyboard.
    ExtensionRegistry::registerExtension(KeyboardSizeExtension::EXTENSION_ID,
                                         std::make_shared<KeyboardSizeExtension>(m_stage));
}

Host::~Host() {
    // The runtime may already be gone, and then there is no hook or timer to take back. The hook
    // and the overlay both use m_input, so they are removed before it is reset.
    if (Runtime* rt = Runtime::existing()) {
        rt->removeRenderHook(m_frameHook);
        for (TimerId id : m_timers) rt->clearTimer(id);
    }
    OverlayLayer::remove(m_overlay);
    ExtensionRegistry::unregisterExtension(KeyboardSizeExtension::EXTENSION_ID);
    Application::setExitHandler(nullptr);
    m_input.reset();
    if (m_frame) cairo_surface_destroy(m_frame);
}

std::unique_ptr<Host> Host::create(const HostOptions& options) {
    if (options.headless) return std::make_unique<HeadlessHost>(options);
    return std::make_unique<WindowHost>(options);
}

void Host::paintSoftKeyboard(cairo_t* cr) {
    const SoftKeyboard& kb = m_input->softKeyboard();
    if (!kb.isOpen()) return;
    const Rectangle r = m_stage->softKeyboardRect();
    // A plain panel where a phone's keyboard would cover the app, with rows of keys.
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.87);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    const int rows = 4;
    const double gap = 6;
    // The gaps lie above, between and below the rows: a height of 216 leaves (216 - 30) / 4 = 46.5
    // for each row. A panel too low for the gaps is drawn without keys.
    const double rowH = (r.height - gap * (rows + 1)) / rows;
    if (rowH <= 0) return;
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.99);
    for (int row = 0; row < rows; ++row) {
        const double top = r.y + gap + row * (rowH + gap);
        if (row == rows - 1) {  // the space bar
            cairo_rectangle(cr, r.x + r.width * 0.25, top, r.width * 0.5, rowH);
            continue;
        }
        // The rows above the space bar hold 10, 9 and 8 keys. At a width of 360 the first row's
        // keys are (360 - 66) / 10 = 29.4 wide.
        const int keys = 10 - row;
        const double keyW = (r.width - gap * (keys + 1)) / keys;
        if (keyW <= 0) continue;
        for (int k = 0; k < keys; ++k) cairo_rectangle(cr, r.x + gap + k * (keyW + gap), top, keyW, rowH);
    }
    // The loop only adds rectangles to the path; this one fill paints all the keys.
    cairo_fill(cr);
}

cairo_surface_t* Host::composeFrame() {
    Stage& stage = *m_stage;
    stage.render();
    cairo_surface_t* drawn = stage.renderer().surface();
    // Without a surface the renderer is invalidated and asked once more; if there is still none,
    // the caller gets null.
    if (!drawn) {
        stage.renderer().invalidate();
        stage.render();
        drawn = stage.renderer().surface();
    }
    if (!drawn) return nullptr;
    const int w = cairo_image_surface_get_width(drawn);
    const int h = cairo_image_surface_get_height(drawn);
    std::vector<RedrawTracker::Area> areas;
    stage.renderer().takeRepainted(areas);
    std::vector<Rectangle> overlayAreas;
    OverlayLayer::takeAreas(&stage, overlayAreas);
    // The soft keyboard repaints where it was and where it is when it opens, closes or moves.
    const bool keyboard = m_input->softKeyboard().isOpen();
    const Rectangle keyboardRect = stage.softKeyboardRect();
    // The old place is added to bring back the stage beneath it, and the new one to paint the
    // keyboard there. A closed keyboard has no new place.
    if (keyboard != m_keyboardShown || (keyboard && !(keyboardRect == m_keyboardRect))) {
        if (m_keyboardShown) overlayAreas.push_back(m_keyboardRect);
        if (keyboard) overlayAreas.push_back(keyboardRect);
    }
    m_keyboardShown = keyboard;
    m_keyboardRect = keyboardRect;
    for (const Rectangle& r : overlayAreas) areas.push_back(RedrawTracker::around(r));
    const uint64_t overlays = OverlayLayer::version();
    // A frame of another size cannot be reused. Dropping it here also makes the check below choose
    // a whole repaint.
    if (m_frame && (cairo_image_surface_get_width(m_frame) != w || cairo_image_surface_get_height(m_frame) != h)) {
        cairo_surface_destroy(m_frame);
        m_frame = nullptr;
    }
    const bool whole = m_whole || !m_frame || overlays != m_lastOverlayVersion;
    if (whole) {
        areas.assign(1, RedrawTracker::Area{0, 0, w, h});
    } else {
        areas = RedrawTracker::merge(std::move(areas), w, h);
        // With nothing changed the kept frame is returned as it is, and the frame and pixel
        // counters stay put.
        if (areas.empty()) return m_frame;
    }
    // Areas appended next are only wiped of old outlines, not outlined again: with 2 changed and 3
    // outlined before, 5 are copied and the first 2 get outlines.
    const size_t repainted = areas.size();
    // The last frame's outlines go with this frame.
    if (!whole) areas.insert(areas.end(), m_outlined.begin(), m_outlined.end());
    m_lastPixels = 0;
    // A plain sum, so pixels in overlapping areas count more than once.
    for (const auto& a : areas) m_lastPixels += uint64_t(a.pixels());
    if (!m_frame) m_frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(drawn);
    // Area by area: each a clip of one pixel-aligned rectangle.
    for (const auto& a : areas) {
        cairo_t* cr = cairo_create(m_frame);
        cairo_rectangle(cr, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        cairo_clip(cr);
        // SOURCE replaces the old pixels, alpha included, which removes earlier overlays and
        // outlines. Painting the overlays needs OVER again so that they blend with the stage.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, drawn, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        OverlayLayer::paint(&stage, cr);
        cairo_destroy(cr);
    }
    m_outlined.clear();
    if (m_options.showRepaints) {
        m_outlined.assign(areas.begin(), areas.begin() + long(repainted));
        outlineAreas(m_outlined);
    }
    cairo_surface_flush(m_frame);
    m_lastOverlayVersion = overlays;
    m_whole = false;
    ++m_composed;
    return m_frame;
}

void Host::outlineAreas(const std::vector<RedrawTracker::Area>& areas) {
    cairo_t* cr = cairo_create(m_frame);
    cairo_set_line_width(cr, 2);
    for (const auto& a : areas) {
        // The inset of 1 keeps the stroke of width 2 inside the area: for x from 10 to 50 the path
        // runs from 11 to 49 and the stroke covers 10 to 50. Recopying the area therefore erases
        // the whole outline.
        cairo_rectangle(cr, a.x0 + 1, a.y0 + 1, a.x1 - a.x0 - 2, a.y1 - a.y0 - 2);
        cairo_set_source_rgba(cr, 1, 0, 0.3, 0.15);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0, 0.3, 0.9);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
}

bool Host::writeScreenshot(const std::string& path) {
    cairo_surface_t* frame = composeFrame();
    return frame && cairo_surface_write_to_png(frame, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Host::startScript() {
    Runtime& rt = Runtime::instance();
    for (const HostOptions::ScriptedInput& s : m_options.script) {
        // The ids are kept because the callbacks capture the host, and the destructor must cancel
        // those still pending.
        m_timers.push_back(rt.setTimeout(s.atMs, [this, s] {
            if (s.kind == HostOptions::ScriptedInput::Kind::Tap)
                m_input->tap(s.x, s.y);
            else
                m_input->back();
        }));
    }
    // A screenshot's time replaces runMs as the end of the run. A window without a screenshot gets
    // no end timer.
    if (!m_options.screenshot.empty())
        m_timers.push_back(rt.setTimeout(m_options.screenshotTime(), [this] { timeUp(); }));
    else if (!hasWindow())
        m_timers.push_back(rt.setTimeout(m_options.runMs, [this] { timeUp(); }));
}

// The loop stops even when writing fails; the failure is only remembered, for the derived host's
// run() to report.
void Host::timeUp() {
    if (!m_options.screenshot.empty()) {
        if (writeScreenshot(m_options.screenshot)) {
            std::printf("lexiquill: wrote the %dx%d stage to %s\n", m_stage->stageWidth(), m_stage->stageHeight(),
                        m_options.screenshot.c_str());
            std::fflush(stdout);
        } else {
            m_screenshotFailed = true;
            std::fprintf(stderr, "lexiquill: cannot write the screenshot to %s\n", m_options.screenshot.c_str());
        }
    }
    Runtime::instance().stop();
}

}  // namespace platform
