// A stage repainted only where it changed must show the same pixels as the same tree painted
// from scratch: hand-picked changes of every kind, then a seeded random walk over them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/FrameLayer.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/RenderContext.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/StageInput.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

// The rectangle is drawn at its own origin and placed with x and y, so a later rotation or scale
// turns about its top left corner. The fill is 0.8 opaque on purpose: painting it twice without
// clearing would give 0.96, so a repaint that fails to clear first shows up as a difference.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t color, double stroke = 0) {
    auto s = make<Shape>();
    if (stroke > 0) s->graphics().lineStyle(stroke, 0x202020);
    s->graphics().beginFill(color, 0.8);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// The stage keeps its renderer for a whole test, so whatever it remembers from earlier frames
// carries into the next. sameAsScratch renders that stage, has fromScratch paint the same tree
// without that memory, and compares the two byte by byte.
class Redraw : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        stage = make<Stage>(160, 120);
        stage->setColor(0x336699);
    }

    // The tree painted from scratch, without the stage renderer's caches, records or culling
    // (or, for the walk, by a new renderer: the same caches, made afresh).
    std::vector<unsigned char> fromScratch() {
        const int w = stage->stageWidth(), h = stage->stageHeight();
        if (freshRenderer) {
            Renderer fresh;
            fresh.renderStage(*stage);
            // The pixels are copied out before the local renderer, and the surface with it, is
            // destroyed.
            return bytes(fresh.surface());
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        const uint32_t c = stage->color();
        // SOURCE writes the background as it is. The operator must go back to OVER before the tree
        // is drawn, or translucent objects would replace what lies beneath them instead of
        // blending.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The underlay is painted first, so the stage's children cover it.
        if (const auto& under = stage->underlay()) Renderer::renderObject(cr, *under, Matrix(), RenderContext());
        Renderer::drawSubtree(cr, *stage, Matrix(), ColorTransform(), false);
        cairo_destroy(cr);
        // The copy has to be taken before the surface is destroyed, since its pixel memory goes
        // with it.
        auto out = bytes(s);
        cairo_surface_destroy(s);
        return out;
    }
    static std::vector<unsigned char> bytes(cairo_surface_t* s) {
        // Cairo may hold back drawing, so a flush is needed before its pixel memory is read
        // directly. The copy covers whole rows by stride: 640 bytes times 120 rows for the
        // fixture's stage.
        cairo_surface_flush(s);
        const int h = cairo_image_surface_get_height(s), stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        return std::vector<unsigned char>(d, d + size_t(h) * size_t(stride));
    }
    // Renders incrementally and compares; the message names the first differing pixel.
    ::testing::AssertionResult sameAsScratch() {
        // The result of render is ignored, because a change that alters nothing visible may
        // rightly draw nothing.
        stage->render();
        auto got = bytes(stage->renderer().surface());
        auto want = fromScratch();
        const int stride = cairo_image_surface_get_stride(stage->renderer().surface());
        // Indexing both buffers by one size relies on equal surfaces, which holds because both
        // take the stage's size. The byte index is turned back into a pixel: 1300 with a stride of
        // 640 is row 2, byte 20, hence pixel (5, 2).
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i])
                return ::testing::AssertionFailure() << areasText() << " got " << int(got[i]) << " want " << int(want[i]) << " first difference at pixel (" << (i % size_t(stride)) / 4 << ", "
                                                     << i / size_t(stride) << ")";
        return ::testing::AssertionSuccess();
    }

    // Goes into the failure message, where it shows whether the wrong pixel lay inside a repainted
    // area or was missed by them.
    std::string areasText() {
        std::string out;
        for (auto& a : stage->renderer().lastAreas())
            out += "[" + std::to_string(a.x0) + "," + std::to_string(a.y0) + "," + std::to_string(a.x1) + "," + std::to_string(a.y1) + "]";
        return out;
    }
    StagePtr stage;
    bool freshRenderer = false;
};

// The changes hold the objects they touch by shared pointer, so an object one change removes still
// exists for the others. The one that refers to the stage itself relies on the fixture keeping it
// alive.
struct Case {
    const char* name;
    // Builds the tree and returns the changes to apply one after another.
    std::function<std::vector<std::function<void()>>(Stage&)> setup;
};

// Within a case each change starts from the tree the previous one left, so the order of a list is
// part of the test.
const Case kCases[] = {
    {"move among others",
     [](Stage& st) -> std::vector<std::function<void()>> {
         // Neighbours are 20 apart across and 12 down, and 30 in size, so they overlap by 10 by 18
         // pixels. Repainting one therefore has to bring back parts of the others in the right
         // order.
         for (int i = 0; i < 6; ++i) st.addChild(box(10 + i * 20, 10 + i * 12, 30, 30, 0x10A040 * (i + 1), 1));
         auto a = st.getChildAt(2);
         // This box starts at (50, 34). The last change puts it at x = 200, off the 160 wide
         // stage, where only the place it left needs repainting.
         return {[a] { a->setX(a->x() + 13.25); }, [a] { a->setY(a->y() - 7.5); }, [a] { a->setX(200); }};
     }},
    {"rotated at fractional positions",
     [](Stage& st) -> std::vector<std::function<void()>> {
         // Fractional positions and slanted edges cover some pixels only in part, so a repainted
         // area must take in those pixels whole.
         auto a = box(40.3, 30.7, 40, 20, 0xE04020, 3);
         st.addChild(box(20, 20, 100, 60, 0x808080));
         st.addChild(a);
         return {[a] { a->setRotation(17.5); }, [a] { a->setX(61.45); a->setRotation(-33); },
                 [a] { a->setScaleX(1.7); }};
     }},
    {"alpha, visibility, colour",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto a = box(30, 30, 50, 50, 0x2040E0);
         st.addChild(box(50, 40, 60, 40, 0xE0E020));
         st.addChild(a);
         // The box never moves here. Hiding it must bring back what it covered, and showing it
         // again must repaint the place although its position is the same.
         return {[a] { a->setAlpha(0.4); }, [a] { a->setVisible(false); }, [a] { a->setVisible(true); },
                 [a] { a->setAlpha(0); }, [a] { a->setAlpha(1); }};
     }},
    {"content and children",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto parent = make<Sprite>();
         parent->setX(15.5);
         st.addChild(parent);
         auto a = box(0, 0, 20, 20, 0x20E0E0), b = box(30, 30, 20, 20, 0xE020E0);
         parent->addChild(a);
         parent->addChild(b);
         return {[a] {
                     a->graphics().clear();
                     a->graphics().beginFill(0x00FF00);
                     // The circle reaches from -4 to 24, past the 0 to 20 square it replaces, so
                     // the area must follow the new content and not only the old.
                     a->graphics().drawCircle(10, 10, 14);
                 },
                 [parent, b] { parent->setChildIndex(b, 0); }, [parent, b] { parent->removeChild(b); },
                 [parent] { parent->addChild(box(60, 5, 30, 70, 0x404040)); }, [parent] { parent->setY(22.3); },
                 [parent] { parent->removeChildren(); }};
     }},
    {"a glow and a blur whose child changes",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto glow = make<Sprite>(), blur = make<Sprite>();
         auto g = box(20, 20, 30, 30, 0xFFFFFF), b = box(90, 40, 30, 30, 0x000000);
         glow->addChild(g);
         blur->addChild(b);
         // The filters sit on the parents while the changes below move the children. The spread
         // round both the old and the new place has to be repainted, not just the child's own box.
         glow->setFilters({std::make_shared<GlowFilter>(0xFF00FF, 1, 12, 12, 2)});
         blur->setFilters({std::make_shared<BlurFilter>(9, 5, 2)});
         st.addChild(glow);
         st.addChild(blur);
         return {[g] { g->setX(27.5); }, [b] { b->setY(55.25); }, [b] { b->setRotation(30); },
                 [blur] { blur->setFilters({}); }, [glow] { glow->setX(-3.5); }};
     }},
    {"a moving mask",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto content = box(10, 10, 120, 90, 0xC08040);
         auto m = make<Shape>();
         m->graphics().beginFill(0);
         m->graphics().drawCircle(0, 0, 25);
         m->setX(50);
         m->setY(50);
         auto holder = make<Sprite>();
         // The mask lives in another branch than the object it cuts. Moving the mask, or merely
         // its holder, changes how the content looks although the content itself has not changed.
         holder->addChild(m);
         st.addChild(content);
         st.addChild(holder);
         content->setMask(m);
         return {[m] { m->setX(80.5); }, [holder] { holder->setY(20); }, [content] { content->setMask(nullptr); }};
     }},
    {"a cached bitmap and an erase blend",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto cached = make<Sprite>();
         auto c = box(0, 0, 40, 30, 0x80FF80, 2);
         cached->addChild(c);
         // The changes try a whole-pixel move, a fractional one and a change to the child inside,
         // so a kept bitmap has to follow its content and still land where the sprite is.
         cached->setCacheAsBitmap(true);
         cached->setX(10);
         auto layer = make<Sprite>();
         // The layer gathers its children first, so the erasing box cuts a hole in the orange one
         // and not in the stage's background.
         layer->setBlendMode(BlendMode::LAYER);
         auto under = box(50, 20, 90, 80, 0xFF8000);
         auto hole = box(70, 40, 30, 30, 0);
         hole->setBlendMode(BlendMode::ERASE);
         layer->addChild(under);
         layer->addChild(hole);
         st.addChild(cached);
         st.addChild(layer);
         return {[cached] { cached->setX(14); }, [cached] { cached->setY(3.5); }, [c] { c->setRotation(12); },
                 [hole] { hole->setX(85.5); }, [hole] { hole->setBlendMode(BlendMode::MULTIPLY); },
                 [cached] { cached->setCacheAsBitmap(false); }};
     }},
    {"the underlay beneath the tree",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto root = make<Sprite>();
         auto a = box(20, 20, 50, 40, 0xA0A0F0);
         root->addChild(a);
         // The underlay is set apart from the stage's children, so changes to it must be noticed
         // by another route. The box added next overlaps it and has to be painted again on top.
         st.setUnderlay(root);
         st.addChild(box(40, 30, 60, 50, 0x40F040));
         return {[a] { a->setX(70.5); }, [root] { root->setY(12.25); }, [root] { root->setAlpha(0.5); },
                 [&st] { st.setUnderlay(nullptr); }};
     }},
    {"a text edit",
     [](Stage& st) -> std::vector<std::function<void()>> {
         auto t = make<TextField>();
         t->setWidth(140);
         t->setHeight(100);
         t->setX(8.5);
         t->setText(u"one two three\nfour five six\nseven eight");
         st.addChild(box(0, 50, 160, 20, 0xFFFFFF));
         st.addChild(t);
         // Characters 4 up to 7 are the word "two"; the longer text pushes the rest of its line
         // along. The final short text must also clear the lines that are gone.
         return {[t] { t->replaceText(4, 7, u"TWO and more"); }, [t] { t->appendText(u"\nnine"); },
                 [t] { t->setText(u"short"); }};
     }},
};

// A caret shown and hidden repaints only its box, lines of a long field drawn only near it.
TEST_F(Redraw, ACaretShownAndHiddenRepaintsItsBox) {
    StageInput input(stage);  // tells the fields of focus changes
    auto holder = make<Sprite>();
    // Scale and offset together put the caret at fractional pixels and the top of the field above
    // the stage.
    holder->setScaleX(0.8);
    holder->setScaleY(0.9);
    holder->setY(-14.5);
    auto t = make<TextField>();
    t->setType(TextFieldType::INPUT);
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setBackground(true);
    t->setBackgroundColor(0xFFFFF0);
    // Scaled, the field is 152 pixels wide and fills nearly the whole stage, so repainting all of
    // it would cost about 18,000 pixels, far over the limit of 200 checked below.
    t->setWidth(190);
    t->setHeight(150);
    t->setX(3.5);
    String text;
    // The words run from 5 to 11 letters, so the wrapped lines break at uneven places.
    for (int i = 0; i < 120; ++i) text += u"word" + String(i % 7 + 1, u'x') + u" ";
    t->setText(text);
    holder->addChild(t);
    stage->addChild(holder);
    // The first render paints the whole stage. Doing it here leaves only the caret's own areas to
    // be counted in the loop.
    ASSERT_TRUE(sameAsScratch());
    for (long at : {40L, 41L, 200L, 0L}) {
        // An empty selection places the caret. The field has no focus at this point, so the caret
        // moves while hidden and is shown only by setFocus below.
        t->setSelection(at, at);
        ASSERT_TRUE(sameAsScratch()) << "moved to " << at;
        stage->setFocus(t);
        ASSERT_TRUE(sameAsScratch()) << "shown at " << at;
        long long pixels = 0;
        for (const auto& a : stage->renderer().lastAreas()) pixels += a.pixels();
        EXPECT_LT(pixels, 200) << "shown at " << at;
        // Focus must go again before the next position, since the loop expects to start with the
        // caret hidden.
        stage->setFocus(nullptr);
        ASSERT_TRUE(sameAsScratch()) << "hidden at " << at;
    }
    t->setSelection(5, 30);  // a selection shows with the focus: all of it repaints
    stage->setFocus(t);
    EXPECT_TRUE(sameAsScratch());
}

TEST_F(Redraw, EveryChangeRepaintsTheSamePixelsAsFromScratch) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // One stage and one renderer serve all the cases, so the first comparison of a case also
        // checks that the previous tree has gone from the picture.
        stage->removeChildren();
        stage->setUnderlay(nullptr);
        auto steps = c.setup(*stage);
        // A wrong starting picture would make the comparisons after it meaningless, so this ends
        // the test, while a wrong change below is recorded and the rest still run.
        ASSERT_TRUE(sameAsScratch());
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            EXPECT_TRUE(sameAsScratch()) << "after change " << i;
        }
    }
}

TEST_F(Redraw, OneSmallChangeRepaintsASmallArea) {
    for (int i = 0; i < 20; ++i) stage->addChild(box(i * 7, i * 5, 10, 10, 0x111111 * (i % 15)));
    // The first frame is a full paint and has to be out of the way before areas are measured.
    stage->render();
    // The box goes from x = 21 to 30, so its old and new places together span 19 by 10 pixels. The
    // limit below is 1,920, a tenth of the stage, which leaves room for rounding and margins.
    stage->getChildAt(3)->setX(30);
    ASSERT_TRUE(stage->render());
    long long pixels = 0;
    for (const auto& a : stage->renderer().lastAreas()) pixels += a.pixels();
    EXPECT_GT(pixels, 0);
    EXPECT_LT(pixels, 160 * 120 / 10);
}

// A box that counts the times its content is drawn.
class Counted : public Shape {
public:
    using Shape::Shape;
    int draws = 0;
    void renderContent(cairo_t* cr, const RenderContext& ctx) override {
        // The base still does the drawing, so the pixels stay right and can be checked along with
        // the count.
        ++draws;
        Shape::renderContent(cr, ctx);
    }
};

std::shared_ptr<Counted> counted(double x, double y, uint32_t color) {
    auto s = make<Counted>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, 20, 20);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Objects whose drawn area misses what can show are not drawn: the stage on the stage's
// path; the target surface under the draw matrix in BitmapData.draw and in layers drawn apart.
TEST_F(Redraw, ObjectsOutsideTheTargetAreNotDrawn) {
    auto group = make<Sprite>();
    auto near = counted(10, 10, 0xFF0000), far = counted(400, 300, 0x00FF00);
    group->addChild(near);
    group->addChild(far);
    stage->addChild(group);
    stage->render();
    // The counts in this test run on from step to step; each expectation includes the draws before
    // it.
    EXPECT_EQ(near->draws, 1);
    EXPECT_EQ(far->draws, 0);

    BitmapData small(50, 50, true, 0);
    small.draw(*group);
    EXPECT_EQ(near->draws, 2);
    EXPECT_EQ(far->draws, 0);
    Matrix toFar;
    // The shift takes the far box from (400, 300) to (10, 10), covering (15, 15), and the near box
    // to (-380, -280), so the two change roles. Culling must go by the draw matrix, not by the
    // place on the stage.
    toFar.translate(-390, -290);
    small.draw(*group, toFar);  // the far box lands on the bitmap, off the stage
    EXPECT_EQ(near->draws, 2);
    EXPECT_EQ(far->draws, 1);
    EXPECT_EQ(small.getPixel32(15, 15), 0xFF00FF00u);

    // Blended and masked layers, on the stage and drawn into a bitmap.
    group->setBlendMode(BlendMode::MULTIPLY);
    stage->renderer().invalidate();
    stage->render();
    EXPECT_EQ(near->draws, 3);
    EXPECT_EQ(far->draws, 1);
    // This mask covers 0 to 20 and the near box 10 to 30, so part of the box still shows and it
    // has to be drawn.
    auto m = counted(0, 0, 0), farMask = counted(500, 0, 0);
    auto mask = make<Sprite>();
    mask->addChild(m);
    mask->addChild(farMask);
    stage->addChild(mask);
    group->setMask(mask);
    stage->render();
    EXPECT_EQ(near->draws, 4);
    EXPECT_EQ(far->draws, 1);
    // Only a lower bound is checked: the test does not fix how often a mask is drawn, only that it
    // is.
    EXPECT_GE(m->draws, 1);
    EXPECT_EQ(farMask->draws, 0);
    small.draw(*group, toFar);
    EXPECT_EQ(near->draws, 4);
    EXPECT_EQ(far->draws, 2);
}

// What culling leaves out never shows: a part of a bigger drawing, taken with a draw matrix,
// is the same pixels as that part of the whole drawing, glows and blurs reaching in from
// outside it included (within a few steps of antialiasing where Cairo cuts slanted edges at the
// part's border).
TEST_F(Redraw, ADrawnPartIsThePartOfTheWholeDrawing) {
    auto root = make<Sprite>();
    auto glow = make<Sprite>();
    glow->addChild(box(0, 0, 30, 30, 0xFFFFFF));
    glow->setX(56);  // right of the first part, its glow reaching into it
    glow->setY(40);
    glow->setFilters({std::make_shared<GlowFilter>(0xFF00FF, 1, 16, 16, 2)});
    auto blurred = box(10, 95, 40, 30, 0x0000FF);
    blurred->setFilters({std::make_shared<BlurFilter>(12, 12, 2)});
    auto turned = box(35.3, 20.7, 50, 12, 0x20C020, 2);
    turned->setRotation(28);
    auto layer = make<Sprite>();
    // The hole must cut through the orange box alone, in the part as in the whole.
    layer->setBlendMode(BlendMode::LAYER);
    layer->addChild(box(150, 10, 40, 40, 0xFF8000));
    auto hole = box(160, 20, 10, 10, 0);
    hole->setBlendMode(BlendMode::ERASE);
    layer->addChild(hole);
    for (auto o : std::vector<DisplayObjectPtr>{glow, blurred, turned, layer}) root->addChild(o);
    BitmapData whole(220, 160, true, 0);
    whole.draw(*root);
    struct Part {
        int x, y, w, h;
    };
    // The parts cut through the filtered, the turned and the layered objects in different places.
    // The last, from 100 to 160 both ways, lies clear of them all and must come out empty.
    for (Part p : {Part{0, 0, 50, 50}, Part{20, 30, 30, 40}, Part{40, 90, 40, 40}, Part{140, 5, 40, 30},
                   Part{100, 100, 60, 60}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        BitmapData part(p.w, p.h, true, 0);
        Matrix m;
        // Moves the part's top left corner to (0, 0), so pixel (x, y) of the part matches (p.x +
        // x, p.y + y) of the whole.
        m.translate(-p.x, -p.y);
        part.draw(*root, m);
        // Weighs a channel by its alpha, because colours of nearly transparent pixels are coarse.
        // At alpha 2, red 255 and red 128 look far apart, but they weigh 2 and 1.
        auto premultiplied = [](uint32_t argb, int shift) {
            return int((argb >> shift) & 0xFF) * int(argb >> 24) / 255;
        };
        int worst = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                for (int shift : {0, 8, 16, 24}) {
                    const uint32_t got = part.getPixel32(x, y), want = whole.getPixel32(p.x + x, p.y + y);
                    worst = std::max(worst, std::abs(premultiplied(got, shift) - premultiplied(want, shift)));
                }
        // The single worst channel of the part decides, so one bad pixel cannot be hidden by many
        // good ones.
        EXPECT_LE(worst, 8);
    }
}

// A layer beneath the tree: a square it moves, reporting where it was and where it is.
class MovingSquare : public FrameLayer {
public:
    Rectangle at{30.5, 20.25, 40, 30};
    std::vector<Rectangle> changed;
    bool canTell = true;
    void moveTo(double x, double y) {
        // The old place is reported before the new one is set. Without it the square would stay
        // visible where it had been.
        changed.push_back(at);
        at.x = x;
        at.y = y;
        changed.push_back(at);
    }
    // Areas are handed over once: they are added to the caller's list and then forgotten, so a
    // frame without a move reports nothing. Returning false says the list cannot be relied on, and
    // the whole frame is painted.
    bool takeChangedAreas(std::vector<Rectangle>& out) override {
        out.insert(out.end(), changed.begin(), changed.end());
        changed.clear();
        return canTell;
    }
    void paint(cairo_t* cr) override {
        cairo_set_source_rgb(cr, 0.9, 0.7, 0.1);
        cairo_rectangle(cr, at.x, at.y, at.width, at.height);
        cairo_fill(cr);
    }
};

TEST_F(Redraw, ALayerBeneathRepaintsTheAreasItReports) {
    MovingSquare beneath;
    stage->renderer().setBeneath(&beneath);
    stage->addChild(box(50, 30, 40, 40, 0x2040C0));
    // Paints the same stage and layer with a new renderer, which has no earlier frame to build on.
    auto fresh = [&] {
        Renderer r;
        r.setBeneath(&beneath);
        r.renderStage(*stage);
        return bytes(r.surface());
    };
    stage->render();
    for (auto [x, y] : {std::pair{70.75, 40.5}, std::pair{5.0, 80.0}}) {
        beneath.moveTo(x, y);
        // The stage has to render before the new renderer is used, since the reported areas can be
        // taken only once.
        ASSERT_TRUE(stage->render());
        long long pixels = 0;
        for (const auto& a : stage->renderer().lastAreas()) pixels += a.pixels();
        // The square is 40 by 30, so its old and new places come to about 2,400 pixels, well under
        // a third of the stage, 6,400.
        EXPECT_LT(pixels, 160 * 120 / 3);
        EXPECT_TRUE(bytes(stage->renderer().surface()) == fresh());
    }
    EXPECT_FALSE(stage->render());  // nothing reported: nothing drawn
    beneath.canTell = false;        // cannot tell: the whole frame
    ASSERT_TRUE(stage->render());
    EXPECT_EQ(stage->renderer().lastAreas().size(), 1u);
    EXPECT_EQ(stage->renderer().lastAreas()[0].pixels(), 160 * 120);
    // The layer is a local of this test while the renderer belongs to the stage, which outlives
    // it, so the pointer must be taken back before the layer is destroyed.
    stage->renderer().setBeneath(nullptr);
}

TEST_F(Redraw, ASeededRandomWalkMatchesFromScratch) {
    // Filtered layers at the stage's edges are cut there when drawn without a cache.
    freshRenderer = true;
    // The fixed seed makes the same build repeat the same walk, so a failing step can be run
    // again.
    std::mt19937 rng(20261228);
    // Gives 0 to n - 1, so n must be at least 1; with 0 the range would be the wrong way round.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<std::shared_ptr<Sprite>> groups;
    // Holds the 4 groups and their 5 boxes each, 24 objects, so a change can hit a whole group or
    // a single box.
    std::vector<DisplayObjectPtr> all;
    for (int g = 0; g < 4; ++g) {
        auto s = make<Sprite>();
        s->setX(real(0, 80));
        s->setY(real(0, 60));
        stage->addChild(s);
        groups.push_back(s);
        all.push_back(s);
        for (int i = 0; i < 5; ++i) {
            // The last argument is a stroke of 0 or 1.5, so about half of the boxes have an
            // outline. Negative positions let boxes stick out of their group's origin.
            auto b = box(real(-10, 60), real(-10, 50), real(4, 40), real(4, 40), uint32_t(rng() & 0xFFFFFF), pick(2) * 1.5);
            s->addChild(b);
            all.push_back(b);
        }
    }
    ASSERT_TRUE(sameAsScratch());
    const String blends[] = {BlendMode::NORMAL, BlendMode::MULTIPLY, BlendMode::ADD, BlendMode::ERASE,
                             BlendMode::SCREEN};
    for (int step = 0; step < 300; ++step) {
        // A reference into the list is fine here, because the list does not grow during the walk.
        auto& o = all[size_t(pick(int(all.size())))];
        // The count must match the cases below, 0 to 10; a new case is never reached unless it is
        // raised as well.
        const int op = pick(11);
        switch (op) {
            case 0: o->setX(real(-20, 150)); break;
            case 1: o->setRotation(real(-180, 180)); break;
            case 2: o->setAlpha(real(0, 1)); break;
            case 3: o->setVisible(!o->visible()); break;
            case 4:
                // For an object that is not a Shape the cast gives null and the step changes
                // nothing, though the picture is still compared.
                if (auto* sh = dynamic_cast<Shape*>(o.get())) {
                    sh->graphics().clear();
                    sh->graphics().beginFill(uint32_t(rng() & 0xFFFFFF));
                    sh->graphics().drawCircle(real(0, 30), real(0, 30), real(2, 20));
                }
                break;
            case 5:
                // One time in three the filters are taken off; otherwise a blur or a glow is set
                // with equal chance. Setting replaces the old list, so filters do not pile up.
                if (pick(3) == 0)
                    o->setFilters({});
                else
                    o->setFilters({pick(2) ? BitmapFilterPtr(std::make_shared<BlurFilter>(real(1, 10), real(1, 10)))
                                           : BitmapFilterPtr(std::make_shared<GlowFilter>(0xFFFF00, 1, 8, 8, 2))});
                break;
            case 6: o->setCacheAsBitmap(!o->cacheAsBitmap()); break;
            // The 5 is the length of the blends array above and must change with it.
            case 7: o->setBlendMode(blends[pick(5)]); break;
            case 8: {  // reparent or reorder
                auto& g = groups[size_t(pick(int(groups.size())))];
                // Only objects that are not sprites are moved, so a group can never end up inside
                // itself or another group. The index runs from 0 up to the number of children,
                // which allows adding at the end.
                if (o.get() != g.get() && !dynamic_cast<Sprite*>(o.get())) g->addChildAt(o, pick(int(g->numChildren()) + 1));
                break;
            }
            case 9: {  // a mask from another group, or none
                auto& other = all[size_t(pick(int(all.size())))];
                // A mask is set only if the object picked is neither a sprite nor o itself, and
                // then half the time. In the other cases any mask is removed, so masked objects
                // come back into view during the walk.
                if (other.get() != o.get() && !dynamic_cast<Sprite*>(other.get()) && pick(2))
                    o->setMask(other);
                else
                    o->setMask(nullptr);
                break;
            }
            case 10: o->setY(real(-20, 130)); break;
        }
        // The walk stops at the first difference, as later steps build on the same state; step and
        // op name the change that caused it.
        ASSERT_TRUE(sameAsScratch()) << "step " << step << " op " << op;
    }
}

}  // namespace
