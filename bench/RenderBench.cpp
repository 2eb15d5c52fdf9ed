// Frame rendering: a 750x1334 stage of 300 display objects (vector shapes, gradients, bitmaps,
// nested transformations), fully repainted, beside a baseline that draws the same primitives
// with bare Cairo in one function; and a frame in which nothing changed. BM_RenderRatio prints
// the repaint's cost as a ratio of the baseline's (target <= 1.3) and the unchanged frame's as
// a percentage of a repaint (target < 1).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/StageInput.hpp"
#include "platform/text/TextField.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// Times how long display-object stages take to render, against direct Cairo drawing or against a
// full repaint of the same stage. The object tree and the Cairo function take their positions and
// colours from the same tables and formulas, and their two switches pair up by child index, so a
// change to one picture has to be made in the other. Each benchmark builds its stage before its
// timed loop, and renderer().invalidate() ahead of render() forces a full repaint. The ratio
// benchmarks sum consecutive clock spans and divide them after the loop, so their result is in the
// counters and not in the time per iteration.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kGroups = 30;  // each a container with 9 children: 300 objects

// Rotation is in degrees, and the one scale serves both axes.
struct GroupPlace {
    double x, y, rotation, scale;
};

// Lays the groups out in 5 columns, 145 apart, and rows 215 apart; 30 groups fill 6 rows, the last
// at y = 1115. Since 7 and 30 share no factor, each group gets its own angle from -15 to 14
// degrees. Group 7, for example, lands at x = 315, y = 255, turned by 4 degrees at scale 1.0.
GroupPlace groupPlace(int g) {
    return {25.0 + (g % 5) * 145, 40.0 + (g / 5) * 215, double((g * 7) % 30 - 15), 0.9 + (g % 3) * 0.1};
}

// Packs red, green and blue as 0xRRGGBB with no alpha; each is reduced modulo 256, so none spills
// into its neighbour. Group 1, child 2 gives 247, 65 and 153, that is 0xF74199.
uint32_t colorOf(int g, int i) { return uint32_t((g * 53 + i * 97) % 256) << 16 | uint32_t((g * 31 + i * 17) % 256) << 8 | uint32_t((g * 11 + i * 71) % 256); }

// Each child's place within its group, and one rotated bitmap.
struct ChildPlace {
    double x, y, rotation;
};
// The index is the child number that both switches use: 6 and 7 are the bitmaps, and 6 is the only
// rotated child.
const ChildPlace kChild[9] = {{0, 0, 0},    {10, 50, 0},  {60, 130, 0}, {0, 100, 0}, {0, 160, 0},
                              {100, 170, 0}, {5, 5, 10},  {70, 60, 0},  {0, 0, 0}};

// The largest coordinate, 47, gives 47 * 5 = 235, so red and green stay within their bytes. Alpha
// is 0xFF throughout, so the bitmap covers what lies under it.
std::shared_ptr<BitmapData> makePicture() {
    auto bd = std::make_shared<BitmapData>(48, 48, true, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) bd->setPixel32(x, y, 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 5) << 8 | 0x80);
    return bd;
}

// The box sets where a gradient runs: a width of 120 from x = 0 matches the baseline's linear
// pattern from 0 to 120, and 60 x 60 from -30, -30 matches its radial one of radius 30 around the
// origin.
Matrix gradientBox(double w, double h, double x, double y) {
    Matrix m;
    m.createGradientBox(w, h, 0, x, y);
    return m;
}

// Makes 30 groups of 9 children. The order of the addChild calls is the painting order, which the
// baseline follows by drawing in the same two loops. All the bitmaps are handed the same picture.
StagePtr buildStage(const std::shared_ptr<BitmapData>& picture) {
    auto stage = make<Stage>(kWidth, kHeight);
    stage->detachFromRuntime();  // rendered by hand here
    stage->setColor(0xF0F0F0);
    for (int g = 0; g < kGroups; ++g) {
        auto group = make<Sprite>();
        GroupPlace gp = groupPlace(g);
        group->setX(gp.x);
        group->setY(gp.y);
        group->setRotation(gp.rotation);
        group->setScaleX(gp.scale);
        group->setScaleY(gp.scale);
        stage->addChild(group);
        for (int i = 0; i < 9; ++i) {
            DisplayObjectPtr child;
            uint32_t c = colorOf(g, i);
            if (i == 6 || i == 7) {
                // The last argument differs between the two bitmaps so that both ways of sampling
                // are drawn; the baseline pairs child 6 with the GOOD filter and child 7 with
                // NEAREST.
                auto b = make<Bitmap>(picture, PixelSnapping::AUTO, i == 6);
                child = b;
            } else {
                auto s = make<Shape>();
                Graphics& gr = s->graphics();
                switch (i) {
                case 0: gr.beginFill(c); gr.drawRect(0, 0, 120, 40); break;
                // The corner argument is the full width of the corner ellipse, not its radius: 20
                // here is the baseline's radius of 10, and 16 in case 4 is its 8.
                case 1: gr.beginFill(c, 0.8); gr.drawRoundRect(0, 0, 100, 50, 20); break;
                case 2: gr.beginFill(c); gr.drawCircle(0, 0, 25); break;
                case 3:
                    gr.beginGradientFill(GradientType::LINEAR, {c, 0xFFFFFF}, {1, 1}, {0, 255}, gradientBox(120, 30, 0, 0));
                    gr.drawRect(0, 0, 120, 30);
                    break;
                case 4:
                    gr.beginGradientFill(GradientType::LINEAR, {0x000000, c}, {1, 0.5}, {0, 255}, gradientBox(120, 40, 0, 0));
                    gr.drawRoundRect(0, 0, 120, 40, 16);
                    break;
                case 5:
                    gr.beginGradientFill(GradientType::RADIAL, {0xFFFFFF, c}, {1, 1}, {0, 255}, gradientBox(60, 60, -30, -30));
                    gr.drawCircle(0, 0, 30);
                    break;
                case 8:
                    // An outline with no fill begun, so the curve is only stroked. The baseline
                    // strokes it 3 wide too, with round caps and joins.
                    gr.lineStyle(3, c);
                    gr.moveTo(0, 200);
                    gr.lineTo(30, 180);
                    gr.lineTo(60, 200);
                    gr.curveTo(90, 220, 120, 190);
                    break;
                }
                gr.endFill();
                child = s;
            }
            child->setX(kChild[i].x);
            child->setY(kChild[i].y);
            child->setRotation(kChild[i].rotation);
            group->addChild(child);
        }
    }
    return stage;
}

// Starts at the lower end of the right edge and goes round by way of the bottom, left and top;
// closing the path draws the right edge. The radius must not exceed half the width or height, or
// the straight edges would run backwards.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The distance of the control points that makes one cubic curve approximate a quarter circle.
    // With r = 10, k is about 5.52, so the first corner of a 100 x 50 box runs from (100, 40) to
    // (90, 50) through controls (100, 45.52) and (95.52, 50).
    const double k = 0.5522847498307936 * r;
    cairo_move_to(cr, x + w, y + h - r);
    cairo_curve_to(cr, x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    cairo_line_to(cr, x + r, y + h);
    cairo_curve_to(cr, x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    cairo_line_to(cr, x, y + r);
    cairo_curve_to(cr, x, y + r - k, x + r - k, y, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_curve_to(cr, x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    cairo_close_path(cr);
}

void setRgb(cairo_t* cr, uint32_t c, double a = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

// Cairo places stops from 0 to 1, where the shapes' ratios run from 0 to 255; their 0 and 255 are
// 0 and 1 here.
void addStop(cairo_pattern_t* p, double at, uint32_t c, double a) {
    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

// The same picture with bare Cairo: one function, no tree.
void drawBaseline(cairo_surface_t* target, cairo_surface_t* picture) {
    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0);
    // SOURCE replaces whatever the last iteration left on the surface, without blending. OVER has
    // to be back before the objects are drawn, since some of them are translucent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (int g = 0; g < kGroups; ++g) {
        GroupPlace gp = groupPlace(g);
        cairo_save(cr);
        // The order matters: the last transformation applies to the points first, so a group is
        // scaled and turned about its own origin and then moved into place.
        cairo_translate(cr, gp.x, gp.y);
        cairo_rotate(cr, gp.rotation * std::numbers::pi / 180);
        cairo_scale(cr, gp.scale, gp.scale);
        for (int i = 0; i < 9; ++i) {
            uint32_t c = colorOf(g, i);
            cairo_save(cr);
            cairo_translate(cr, kChild[i].x, kChild[i].y);
            // Comes after the translation, so that the child turns about its own corner and not
            // about the group's origin.
            if (kChild[i].rotation != 0) cairo_rotate(cr, kChild[i].rotation * std::numbers::pi / 180);
            switch (i) {
            case 0: cairo_rectangle(cr, 0, 0, 120, 40); setRgb(cr, c); cairo_fill(cr); break;
            case 1: roundRectPath(cr, 0, 0, 100, 50, 10); setRgb(cr, c, 0.8); cairo_fill(cr); break;
            case 2: cairo_arc(cr, 0, 0, 25, 0, 2 * std::numbers::pi); setRgb(cr, c); cairo_fill(cr); break;
            case 3: {
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 120, 0);
                addStop(p, 0, c, 1);
                addStop(p, 1, 0xFFFFFF, 1);
                cairo_rectangle(cr, 0, 0, 120, 30);
                // Cairo fixes a pattern to the transformation in force when it becomes the source,
                // so this has to follow the child's translation for the gradient to move with the
                // shape.
                cairo_set_source(cr, p);
                cairo_fill(cr);
                // Gives up only this function's reference; the context holds its own for as long
                // as the pattern is its source.
                cairo_pattern_destroy(p);
                break;
            }
            case 4: {
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 120, 0);
                addStop(p, 0, 0x000000, 1);
                addStop(p, 1, c, 0.5);
                roundRectPath(cr, 0, 0, 120, 40, 8);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                break;
            }
            case 5: {
                cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 30);
                addStop(p, 0, 0xFFFFFF, 1);
                addStop(p, 1, c, 1);
                cairo_arc(cr, 0, 0, 30, 0, 2 * std::numbers::pi);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                break;
            }
            case 6:
            case 7:
                cairo_set_source_surface(cr, picture, 0, 0);
                // The filter belongs to the pattern that the call above has just created, so it
                // must be set anew after each change of source. cairo_get_source lends the
                // pattern, so there is nothing to destroy.
                cairo_pattern_set_filter(cairo_get_source(cr), i == 6 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
                cairo_rectangle(cr, 0, 0, 48, 48);
                cairo_fill(cr);
                break;
            case 8:
                cairo_move_to(cr, 0, 200);
                cairo_line_to(cr, 30, 180);
                cairo_line_to(cr, 60, 200);
                // The shape's quadratic curve raised to a cubic: each control lies two thirds of
                // the way from an end point to the control (90, 220). From (60, 200) that gives
                // (80, 213.3), and from (120, 190) it gives (100, 210).
                cairo_curve_to(cr, 80, 213.3, 100, 210, 120, 190);
                setRgb(cr, c);
                cairo_set_line_width(cr, 3);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
                break;
            }
            // Also puts back the line width, cap, join and source, so no child's settings reach
            // the next.
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Completes any pending drawing inside the caller's timed span.
    cairo_surface_flush(target);
}

// Holds what the drawing benchmarks share. The runtime is reset before the stage is made, which is
// why the members are assigned in the body and not in an initialiser list. The Cairo surface is
// owned here and destroyed with the scene.
struct Scene {
    Scene() {
        Runtime::resetForTests();
        picture = makePicture();
        stage = buildStage(picture);
        baseline = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    }
    ~Scene() { cairo_surface_destroy(baseline); }
    std::shared_ptr<BitmapData> picture;
    StagePtr stage;
    cairo_surface_t* baseline;
};

void BM_FullRepaint(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Without this a second render would find nothing changed, and the loop would time idle
        // frames.
        scene.stage->renderer().invalidate();
        benchmark::DoNotOptimize(scene.stage->render());
    }
    // Ten per group: the container and its 9 children, 300 objects per iteration.
    state.SetItemsProcessed(state.iterations() * (kGroups * 10));
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_BareCairoBaseline(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) drawBaseline(scene.baseline, scene.picture->surface());
    state.SetItemsProcessed(state.iterations() * (kGroups * 10));
}
BENCHMARK(BM_BareCairoBaseline)->Unit(benchmark::kMillisecond);

void BM_FrameWithNoChange(benchmark::State& state) {
    Scene scene;
    // Paints the stage once outside the loop, so that the first timed frame is already an
    // unchanged one.
    scene.stage->render();
    for (auto _ : state) benchmark::DoNotOptimize(scene.stage->render());
}
BENCHMARK(BM_FrameWithNoChange);

// Both side by side in one run, so the ratio compares like with like.
void BM_RenderRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    double tree = 0, bare = 0, idle = 0;
    long idleFrames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.stage->renderer().invalidate();
        scene.stage->render();
        auto t1 = Clock::now();
        drawBaseline(scene.baseline, scene.picture->surface());
        auto t2 = Clock::now();
        // A hundred idle frames share one pair of clock readings, which keeps the cost of reading
        // the clock small beside them.
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(scene.stage->render());
        auto t3 = Clock::now();
        tree += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        idle += std::chrono::duration<double>(t3 - t2).count();
        idleFrames += 100;
    }
    // A ratio of summed times, so longer iterations weigh more than in a mean of ratios: 2.6 s
    // over 2.0 s gives 1.3.
    state.counters["repaint_over_bare_cairo"] = bare > 0 ? tree / bare : 0;
    double perIdle = idleFrames ? idle / double(idleFrames) : 0;
    double perRepaint = state.iterations() ? tree / double(state.iterations()) : 0;
    // Both times are per frame: an idle frame of 0.02 ms against a repaint of 4 ms gives 0.5
    // percent.
    state.counters["unchanged_frame_percent"] = perRepaint > 0 ? 100 * perIdle / perRepaint : 0;
}
BENCHMARK(BM_RenderRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One 40x40 object moved among the 300 each frame, against a full repaint of the same stage
// (target <= 5 %).
void BM_MovedObjectRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    auto icon = make<Shape>();
    icon->graphics().beginFill(0xC03060);
    icon->graphics().drawRoundRect(0, 0, 40, 40, 10);
    icon->graphics().endFill();
    icon->setX(300);
    icon->setY(600);
    // Added last and straight to the stage, so it lies above all the groups and moves across
    // whatever they have drawn beneath it.
    scene.stage->addChild(icon);
    scene.stage->render();
    double moved = 0, full = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 20; ++i) {
            // Steps 3.5 pixels a frame and wraps after 40 frames. Adding frames carries the
            // sequence on from one batch to the next: with frames = 20 and i = 5, x is 387.5. The
            // largest x, 436.5, keeps the 40-pixel icon on the stage.
            icon->setX(300 + ((frames + i) % 40) * 3.5);
            scene.stage->render();
        }
        auto t1 = Clock::now();
        // The full repaint follows in the same iteration, with the icon where the batch left it,
        // so both spans measure the same scene.
        scene.stage->renderer().invalidate();
        scene.stage->render();
        auto t2 = Clock::now();
        moved += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
        frames += 20;
    }
    const double perMoved = frames ? moved / double(frames) : 0;
    const double perFull = state.iterations() ? full / double(state.iterations()) : 0;
    state.counters["moved_object_over_full_repaint_percent"] = perFull > 0 ? 100 * perMoved / perFull : 0;
}
BENCHMARK(BM_MovedObjectRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A caret blinking in a 5,000-word input field that fills the stage: each frame shows or
// hides it (the field taking or giving back the focus), against a full repaint of the same
// stage (target <= 2 %).
void BM_BlinkingCaretRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Runtime::resetForTests();
    auto stage = make<Stage>(kWidth, kHeight);
    stage->detachFromRuntime();
    StageInput input(stage);
    auto field = make<TextField>();
    field->setType(TextFieldType::INPUT);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setBackground(true);
    field->setWidth(kWidth - 20);
    field->setHeight(kHeight - 20);
    field->setX(10);
    field->setY(10);
    String text;
    // Words carry one to seven trailing letters, so wrapped lines differ in length, and every 60th
    // word ends its paragraph with a line break instead of a space.
    for (int i = 0; i < 5000; ++i) text += String(u"word") + String(size_t(i % 7 + 1), u'e') + (i % 60 == 59 ? u"\n" : u" ");
    field->setText(text);
    // Equal ends make a caret with no highlighted text. Position 900 falls in the 101st word, in
    // the second paragraph.
    field->setSelection(900, 900);
    stage->addChild(field);
    // Gets the first paint of the long text done before timing starts.
    stage->render();
    double blink = 0, full = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 20; ++i) {
            // Even steps give the field the focus and odd ones take it away, so each of the 20
            // frames is a change. The batch ends without focus, which lets the next one begin with
            // a change again.
            stage->setFocus(i % 2 ? nullptr : field);
            stage->render();
        }
        auto t1 = Clock::now();
        stage->renderer().invalidate();
        stage->render();
        auto t2 = Clock::now();
        blink += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
        frames += 20;
    }
    const double perBlink = frames ? blink / double(frames) : 0;
    const double perFull = state.iterations() ? full / double(state.iterations()) : 0;
    state.counters["blinking_caret_over_full_repaint_percent"] = perFull > 0 ? 100 * perBlink / perFull : 0;
}
BENCHMARK(BM_BlinkingCaretRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 5,000 rectangles of which 50 lie on the stage, against a stage of those 50 alone, both fully
// repainted (target <= 1.5).
StagePtr rectangles(int onStage, int offStage) {
    auto stage = make<Stage>(kWidth, kHeight);
    stage->detachFromRuntime();
    for (int i = 0; i < onStage + offStage; ++i) {
        auto r = make<Shape>();
        r->graphics().beginFill(colorOf(i % 30, i % 9));
        r->graphics().drawRect(0, 0, 60, 40);
        r->graphics().endFill();
        // Spreads the visible rectangles evenly through the child order. With 50 and 4950 the
        // spacing is 100, so indices 0, 100 and so on up to 4900 are visible; with 50 and 0 it is
        // 1 and all are. The second test stops at onStage when the division leaves a remainder.
        const bool on = i % ((onStage + offStage) / onStage) == 0 && i / ((onStage + offStage) / onStage) < onStage;
        // The modulus leaves room for the rectangle's 60 x 40, so a visible one lies wholly on the
        // stage. The others start at x = 2000, well past the right edge at 750.
        r->setX(on ? (i * 37) % (kWidth - 60) : 2000 + (i % 100) * 70);
        r->setY(on ? (i * 53) % (kHeight - 40) : (i / 100) * 50);
        stage->addChild(r);
    }
    return stage;
}

void BM_OffStageRectanglesRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    // Both stages are built before timing and repainted in turn within each iteration, so a slow
    // spell of the machine tends to fall on both.
    StagePtr many = rectangles(50, 4950), few = rectangles(50, 0);
    double tMany = 0, tFew = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        many->renderer().invalidate();
        many->render();
        auto t1 = Clock::now();
        few->renderer().invalidate();
        few->render();
        auto t2 = Clock::now();
        tMany += std::chrono::duration<double>(t1 - t0).count();
        tFew += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["rectangles_5000_over_50"] = tFew > 0 ? tMany / tFew : 0;
}
BENCHMARK(BM_OffStageRectanglesRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
