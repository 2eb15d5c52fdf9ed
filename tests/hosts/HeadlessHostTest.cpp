/*
 * Drives the headless host from argument list to pixels: options are parsed, a red square goes on
 * the stage, and then either run() plays a whole session or composeFrame() is called by hand.
 * Results are read as exit codes, timer values and pixels, taken from a written PNG or straight
 * from the composed cairo surface. The fixture's cases run on virtual time and share the
 * process-wide Runtime with the host, so times can be compared exactly. The last cases start the
 * built program through the shell and look at its exit status and its PNG.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "platform/display/Sprite.hpp"
#include "platform/extensions/WebView.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/system/Application.hpp"
#include "platform/text/TextInputOverlay.hpp"
#include "tests/support/RuntimeFixture.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using namespace platform;

// ARGB of a pixel of a PNG file; the size through w and h.
uint32_t pixelOf(const std::string& png, int x, int y, int* w = nullptr, int* h = nullptr) {
    // On failure cairo hands back an error surface, not null, so the status has to be asked. A
    // failed read records a test failure, returns 0 and leaves w and h as the caller set them.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        ADD_FAILURE() << "not a PNG: " << png;
        return 0;
    }
    if (w) *w = cairo_image_surface_get_width(s);
    if (h) *h = cairo_image_surface_get_height(s);
    // The stride is in bytes and may exceed four times the width, so the row is found on the byte
    // pointer first and x then indexes 32-bit pixels. Neither x nor y is checked against the
    // picture's size.
    const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    cairo_surface_destroy(s);
    return v;
}

// Reads a composed frame without taking ownership: the surface is not destroyed here. The flush
// makes cairo finish pending drawing before memory is read directly. Cairo stores colour
// premultiplied by alpha, so only opaque pixels read as the plain 0xFFRRGGBB that the cases
// compare with.
uint32_t framePixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

class HeadlessHostTest : public testsupport::RuntimeFixture {
protected:
    void TearDown() override {
        RuntimeFixture::TearDown();
    }
    // Takes the list by value because it appends to it. With the virtual clock, a run ends with
    // the timer at exactly the scripted millisecond.
    HostOptions options(std::vector<std::string> args) {
        args.push_back("--headless");
        args.push_back("--virtual-time");
        return HostOptions::parse(args);
    }
    // Covers pixels 0 to 49 both ways until it is moved. The name lets a listener tell a hit on
    // the square from a hit elsewhere.
    SpritePtr redSquare(Stage& stage) {
        auto s = make<Sprite>();
        s->setName(u"red");
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawRect(0, 0, 50, 50);
        s->graphics().endFill();
        stage.addChild(s);
        return s;
    }
    testsupport::TempDir dir;
};

// No --run-ms is given, so the screenshot at 1000 is what ends the run, and the timer stops there.
// Pixel (10, 10) lies in the square; (100, 80) lies beyond its 50 pixels and shows the stage's
// colour, made opaque.
TEST_F(HeadlessHostTest, WritesAScreenshotOfTheStageSize) {
    const std::string png = (dir.path() / "shot.png").string();
    HeadlessHost host(options({"--size", "120x90", "--screenshot", png, "--at", "1000"}));
    host.stage().setColor(0x0000FF);
    redSquare(host.stage());
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(Runtime::instance().getTimer(), 1000);
    int w = 0, h = 0;
    EXPECT_EQ(pixelOf(png, 10, 10, &w, &h), 0xFFFF0000u);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 90);
    EXPECT_EQ(pixelOf(png, 100, 80), 0xFF0000FFu);
}

// The first tap lands in the 50 by 50 square and the second beside it. Each must give one click at
// its own time, and the run must still go on to 1000 afterwards.
TEST_F(HeadlessHostTest, PlaysTheScriptedInputAtItsTimes) {
    HeadlessHost host(options({"--size", "100x100", "--tap", "10,10@300", "--tap", "80,80@400", "--run-ms", "1000"}));
    redSquare(host.stage());
    std::vector<std::pair<std::string, double>> clicks;
    // Listening on the stage is enough, since a click on a child bubbles up to it while the
    // event's target stays the child.
    host.stage().addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto* o = e.targetAs<DisplayObject>();
        clicks.emplace_back(toUtf8(o ? o->name() : u"?"), Runtime::instance().getTimer());
    });
    EXPECT_EQ(host.run(), 0);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], (std::pair<std::string, double>{"red", 300}));
    EXPECT_EQ(clicks[1].second, 400);
    EXPECT_EQ(Runtime::instance().getTimer(), 1000);
}

// The first host lives in its own block, so it is gone before the second is built. Left alone, the
// back key stops the run at 200 of 5000 ms and sets exitRequested(). The second run's timer ends
// at 1000, not 1200, so the first run's time is not carried over.
TEST_F(HeadlessHostTest, TheBackKeyEndsTheRunUnlessPrevented) {
    {
        HeadlessHost host(options({"--back@200", "--run-ms", "5000"}));
        EXPECT_EQ(host.run(), 0);
        EXPECT_TRUE(host.exitRequested());
        EXPECT_EQ(Runtime::instance().getTimer(), 200);
    }
    HeadlessHost host(options({"--back@200", "--run-ms", "1000"}));
    // Preventing the keyDown cancels the back key's default action, which is to leave the app.
    host.stage().addEventListener(u"keyDown", [](Event& e) { e.preventDefault(); });
    EXPECT_EQ(host.run(), 0);
    EXPECT_FALSE(host.exitRequested());
    EXPECT_EQ(Runtime::instance().getTimer(), 1000);
}

TEST_F(HeadlessHostTest, AnExitCodeFromTheAppIsReturned) {
    HeadlessHost host(options({"--run-ms", "1000"}));
    // Fires in the middle of the run, at 100 of 1000 ms; run() must hand back this code, not its
    // usual 0.
    Runtime::instance().setTimeout(100, [] { Application::exit(3); });
    EXPECT_EQ(host.run(), 3);
}

// composedFrames() counts frames really composed, not calls: the second call changes nothing and
// leaves the count alone, while the move adds exactly one. After setX(10) the square covers 10 to
// 59, so x = 5 shows the stage and x = 15 the square.
TEST_F(HeadlessHostTest, AFrameWithNoChangeComposesNothing) {
    HeadlessHost host(options({"--size", "60x60"}));
    auto red = redSquare(host.stage());
    ASSERT_NE(host.composeFrame(), nullptr);
    const uint64_t first = host.composedFrames();
    host.composeFrame();
    EXPECT_EQ(host.composedFrames(), first);
    red->setX(10);
    cairo_surface_t* frame = host.composeFrame();
    EXPECT_EQ(host.composedFrames(), first + 1);
    EXPECT_EQ(framePixel(frame, 5, 5), 0xFFFFFFFFu);  // the stage's colour where the square was
    EXPECT_EQ(framePixel(frame, 15, 5), 0xFFFF0000u);
}

TEST_F(HeadlessHostTest, OverlaysAreDrawnAboveTheTree) {
    HeadlessHost host(options({"--size", "60x60"}));
    redSquare(host.stage());
    double alpha = 1;
    // The painter captures alpha by reference, so the case can change what it draws without
    // registering it again.
    const uint64_t id = OverlayLayer::add(&host.stage(), [&](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 1, 0, alpha);
        cairo_rectangle(cr, 0, 0, 20, 20);
        cairo_fill(cr);
    });
    EXPECT_EQ(framePixel(host.composeFrame(), 5, 5), 0xFF00FF00u);
    EXPECT_EQ(framePixel(host.composeFrame(), 30, 30), 0xFFFF0000u);
    // The host cannot notice a changed captured variable. Without invalidate() the next
    // composeFrame() could return the old frame with the green still in it.
    alpha = 0;
    OverlayLayer::invalidate();
    EXPECT_EQ(framePixel(host.composeFrame(), 5, 5), 0xFFFF0000u);
    // Opaque again before the removal: if the overlay were still painted, the pixel would be
    // green, so red shows that it is gone and not merely transparent.
    alpha = 1;
    OverlayLayer::remove(id);  // gone: the next frame no longer shows it
    EXPECT_EQ(framePixel(host.composeFrame(), 5, 5), 0xFFFF0000u);
}

// On a stage 100 high, a keyboard of 40 covers rows 60 to 99. Row 61 must change when it opens and
// row 50 must not; (50, 50) is also just outside the square, so it stays black.
TEST_F(HeadlessHostTest, TheOpenSoftKeyboardShowsAsAPanel) {
    HeadlessHost host(options({"--size", "100x100", "--soft-keyboard-height", "40"}));
    host.stage().setColor(0x000000);
    auto red = redSquare(host.stage());
    red->setNeedsSoftKeyboard(true);
    const uint32_t before = framePixel(host.composeFrame(), 50, 90);
    EXPECT_EQ(before, 0xFF000000u);
    // Tapping an object that needs the soft keyboard is what opens it; nothing here opens it
    // directly.
    host.input().tap(10, 10);
    ASSERT_TRUE(host.input().softKeyboard().isOpen());
    const uint32_t after = framePixel(host.composeFrame(), 50, 61);
    EXPECT_NE(after, 0xFF000000u);
    EXPECT_EQ(framePixel(host.composeFrame(), 50, 50), 0xFF000000u);  // above the keyboard
}

// What composeFrame copies and paints area by area is what a whole compose gives, overlays
// included: the text-input overlay and the soft keyboard opening, moving and closing.
TEST_F(HeadlessHostTest, ComposingOnlyWhatChangedGivesTheWholeFrame) {
    HeadlessHost host(options({"--size", "120x160", "--soft-keyboard-height", "50"}));
    host.stage().setColor(0x204060);
    auto red = redSquare(host.stage());
    red->setNeedsSoftKeyboard(true);
    auto overlay = std::make_unique<TextInputOverlay>(true);
    overlay->setViewPort(Rectangle(10, 60, 100, 40));
    overlay->setColor(0xFFFF00);
    overlay->setFontSize(14);
    overlay->setText(u"typed");
    overlay->setStage(host.stagePtr());
    auto web = WebView::create();
    web->viewPort(Rectangle(70, 110, 40, 30));
    web->stage(host.stagePtr());
    // Copies the pixels out, because a later composeFrame() may draw into the same surface and a
    // kept pointer would then compare a frame with itself.
    auto bytes = [](cairo_surface_t* s) {
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        return std::vector<unsigned char>(d, d + size_t(cairo_image_surface_get_height(s) * cairo_image_surface_get_stride(s)));
    };
    // The steps build on each other, so their order matters. After the move to 33.5 the square
    // spans 33.5 to 83.5, which is why the tap at (40, 10) hits it and opens the keyboard. At y =
    // 100.25 it reaches under the panel that starts at row 110. Fractional positions give partly
    // covered edge pixels, where painting by area could differ from painting the whole.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing", [] {}},
        {"a move", [&] { red->setX(33.5); }},
        {"the keyboard opens", [&] { host.input().tap(40, 10); }},
        {"a move under the keyboard", [&] { red->setY(100.25); }},
        {"the overlay's text", [&] { overlay->setText(u"typed more"); }},
        {"the overlay moves", [&] { overlay->setViewPort(Rectangle(5, 20, 110, 30)); }},
        {"the overlay's caret", [&] { overlay->selectRange(2, 2); }},
        {"the web view moves", [&] { web->viewPort(Rectangle(20.5, 100.25, 60, 25)); }},
        {"the keyboard closes", [&] { host.input().softKeyboard().close(); }},
        {"a move back", [&] { red->setX(0); red->setY(0); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        const auto got = bytes(host.composeFrame());
        // Forces the next compose to do the whole frame, which is then the reference for the one
        // just taken. The two must agree in every byte, edge pixels included.
        host.invalidateFrame();
        EXPECT_TRUE(got == bytes(host.composeFrame()));
    }
    // The overlays report what they change: a move of the text-input overlay repaints little.
    overlay->setViewPort(Rectangle(6, 20, 110, 30));
    const uint64_t composed = host.composedFrames();
    const auto moved = bytes(host.composeFrame());
    EXPECT_EQ(host.composedFrames(), composed + 1);
    // The limit is 6400 of 19200 pixels. Moving the 110 by 30 view port by one pixel touches 111
    // by 30, or 3330, so it passes only if the repaint stays near the overlay.
    EXPECT_LT(host.lastComposedPixels(), 120 * 160 / 3);
    host.invalidateFrame();
    EXPECT_TRUE(moved == bytes(host.composeFrame()));
    overlay.reset();
}

// The debug switch outlines the areas a frame repainted, and the next frame takes the last
// frame's outlines away.
TEST_F(HeadlessHostTest, TheRepaintSwitchOutlinesWhatEachFrameRepainted) {
    HeadlessHost host(options({"--size", "200x200", "--show-repaints"}));
    auto red = redSquare(host.stage());
    host.composeFrame();
    // Two areas are repainted: the one left, from x = 0 to 50, and the one entered, from 120 to
    // 170. Point (100, 150) is in neither.
    red->setX(120);
    cairo_surface_t* frame = host.composeFrame();
    const uint32_t border = framePixel(frame, 2, 25);  // on the outline of the area left
    EXPECT_NE(border, 0xFFFFFFFFu);
    EXPECT_EQ(framePixel(frame, 100, 150), 0xFFFFFFFFu);  // outside any repainted area
    red->setY(140);
    frame = host.composeFrame();
    EXPECT_EQ(framePixel(frame, 2, 25), 0xFFFFFFFFu);  // the first area's outline is gone
    // The square's top edge is now at 140, so row 139 lies just above it and only the outline can
    // colour that pixel.
    EXPECT_NE(framePixel(frame, 145, 139), 0xFFFFFFFFu);
}

// The built program, run headless as a user would.
int runProgram(const std::string& args) {
    // The arguments go to the shell as they are, so a caller has to quote paths itself.
    const std::string cmd = std::string(LEXIQUILL_EXE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A shell that
    // did not exit normally gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, AHeadlessRunWritesAPngOfTheStageSize) {
    testsupport::TempDir dir;
    const std::string png = (dir.path() / "stage.png").string();
    ASSERT_EQ(runProgram("--headless --size 320x480 --screenshot '" + png + "' --at 100"), 0);
    int w = 0, h = 0;
    pixelOf(png, 0, 0, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
    // The default size, on virtual time.
    ASSERT_EQ(runProgram("--headless --virtual-time --screenshot '" + png + "'"), 0);
    pixelOf(png, 0, 0, &w, &h);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
}

// Tells the exit codes apart: 2 for a refused command line, 0 for --help and for a run that ends
// normally.
TEST(ProgramTest, ABadCommandLineIsRefused) {
    EXPECT_EQ(runProgram("--size nothing --headless"), 2);
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_EQ(runProgram("--headless --run-ms 10"), 0);
    // A screenshot that cannot be written is refused with the options, before the run.
    EXPECT_EQ(runProgram("--headless --screenshot /nonexistent-dir/x.png --at 0"), 2);
}

}  // namespace
