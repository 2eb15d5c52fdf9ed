/*
 * Puts a GPU layer on small stages and checks it through rendered pixels, touch events and child
 * lists. Pixel checks render the stage and read the renderer's cairo surface. Touch checks either
 * call touch on the GPU root or send pointer calls through a PointerRouter; Heard turns what a
 * listener receives into a list of words to compare. The listeners hold the address of their
 * Heard, so it has to outlive the last touch they can get.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Stage.hpp"
#include "platform/gpu/TouchEvent.hpp"
#include "platform/gpu/TouchPhase.hpp"
#include "platform/input/PointerRouter.hpp"
#include "tests/support/Pixels.hpp"

using namespace platform;
using testsupport::surfaceRgb;
namespace g = platform::gpu;

namespace {

std::shared_ptr<g::Image> solidImage(int w, int h, uint32_t argb) {
    BitmapData data(w, h, true, argb);
    return make<g::Image>(g::Texture::fromBitmapData(data));
}

ShapePtr rect(double x, double y, double w, double h, uint32_t rgb) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, 1);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// What each object heard, one word per touch event: the phase of its touch, or "none".
struct Heard {
    std::vector<std::string> words;
    void listen(const DisplayObjectPtr& o) {
        // The listener holds a bare pointer because a shared one, stored inside the object itself,
        // would keep that object alive for good. getTouch is asked about this object, so an event
        // with no touch left on it gives null and is noted as "none".
        o->addEventListener(g::TouchEvent::TOUCH, [this, raw = o.get()](Event& e) {
            auto t = static_cast<g::TouchEvent&>(e).getTouch(*raw);
            words.push_back(t ? toUtf8(t->phase()) : "none");
        });
    }
};

}  // namespace

TEST(GpuStage, DrawnBetweenTheStageColourAndTheDisplayTreeAndOnlyWhenChanged) {
    auto stage = make<Stage>(60, 40);
    stage->setColor(0x0000FF);
    auto gpu = g::Stage::start(*stage);
    EXPECT_EQ(g::Stage::start(*stage), gpu);  // one root per stage
    auto image = solidImage(20, 20, 0xFFFF0000);
    gpu->addChild(image);
    auto overlay = rect(10, 10, 20, 20, 0x00FF00);
    stage->addChild(overlay);
    ASSERT_TRUE(stage->render());
    // Fetched once and read again after the next render, so the later checks rely on the renderer
    // keeping this surface.
    cairo_surface_t* s = stage->renderer().surface();
    // The image covers 0 to 19 both ways and the overlay 10 to 29, so (5, 5) is image alone, (15,
    // 15) is their overlap and (45, 30) lies outside both.
    EXPECT_EQ(surfaceRgb(s, 5, 5), 0xFF0000u);    // GPU layer over the colour
    EXPECT_EQ(surfaceRgb(s, 15, 15), 0x00FF00u);  // display tree over the GPU layer
    EXPECT_EQ(surfaceRgb(s, 45, 30), 0x0000FFu);
    EXPECT_FALSE(stage->render());  // a still GPU layer draws nothing

    image->setX(30);  // a change in the GPU layer alone renders a frame
    ASSERT_TRUE(stage->render());
    // At x 30 the image spans 30 to 49: its old place must show the stage colour again, and (45,
    // 15) must turn red.
    EXPECT_EQ(surfaceRgb(s, 5, 5), 0x0000FFu);
    EXPECT_EQ(surfaceRgb(s, 45, 15), 0xFF0000u);
    // The frame equals a full repaint from scratch.
    stage->renderer().invalidate();
    Renderer fresh;
    fresh.renderStage(*stage);
    cairo_surface_t* f = fresh.surface();
    // The raw bytes are read next, so cairo has to finish pending drawing first. Equal strides are
    // asserted because memcmp walks 40 whole rows with one stride for both surfaces.
    cairo_surface_flush(f);
    ASSERT_EQ(cairo_image_surface_get_stride(f), cairo_image_surface_get_stride(s));
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(f), cairo_image_surface_get_data(s),
                          size_t(cairo_image_surface_get_stride(s)) * 40),
              0);
}

TEST(GpuStage, TouchesFollowTheGpuTreeWithTheHoverOutAsATouchThatConcernsNoMore) {
    auto stage = make<Stage>(100, 100);
    auto gpu = g::Stage::start(*stage);
    auto a = solidImage(20, 20, 0xFFFF0000);
    auto b = solidImage(20, 20, 0xFF00FF00);
    b->setX(50);
    gpu->addChild(a);
    gpu->addChild(b);
    stage->addChild(rect(0, 0, 100, 100, 0xFFFFFF));  // the display tree above does not hide them
    struct Step {
        const char* phase;
        double x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> a, b, root;
    } cases[] = {
        {"hover from a to b", {{"hover", 5, 5}, {"hover", 55, 5}},
         {"hover", "none"}, {"hover"}, {"hover", "hover", "hover"}},
        {"a press stays with its object", {{"began", 5, 5}, {"moved", 55, 5}, {"ended", 90, 90}},
         {"began", "moved", "ended"}, {}, {"began", "moved", "ended"}},
        {"hover over nothing", {{"hover", 90, 90}}, {}, {}, {}},
    };
    // In the first case the root hears three words for two hovers: one on arriving at a, then one
    // for the object left and one for the object entered, being the parent of both. In the second
    // case the touch keeps its target even at (90, 90), where nothing lies.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = make<Stage>(100, 100);
        auto root = g::Stage::start(*fresh);
        root->addChild(a);
        root->addChild(b);
        Heard ha, hb, hr;
        ha.listen(a);
        hb.listen(b);
        hr.listen(root);
        for (auto& s : c.steps) root->touch(fromUtf8(s.phase), s.x, s.y);
        EXPECT_EQ(ha.words, c.a);
        EXPECT_EQ(hb.words, c.b);
        EXPECT_EQ(hr.words, c.root);
        // The images are reused by the next case while ha and hb end with this one, so their
        // listeners have to go before the loop turns.
        a->removeAllEventListeners();
        b->removeAllEventListeners();
    }
}

TEST(GpuStage, TheHostsPointerInputReachesTheGpuLayerAsTouches) {
    auto stage = make<Stage>(100, 100);
    auto gpu = g::Stage::start(*stage);
    auto a = solidImage(20, 20, 0xFFFF0000);
    gpu->addChild(a);
    Heard heard;
    heard.listen(a);
    PointerRouter router(*stage, InputSettings{}, nullptr);
    // A move with nothing pressed is a hover, and the same call between down and up is a moved.
    // The last point, (60, 60), misses the 20 pixel image and gives "none".
    router.move(5, 5);
    router.down(5, 5);
    router.move(8, 8);
    router.up(8, 8);
    router.move(60, 60);
    EXPECT_EQ(heard.words, (std::vector<std::string>{"hover", "began", "moved", "ended", "none"}));
}

TEST(GpuSprite, RemovalsTakeADisposeFlagAndAClampedRange) {
    auto root = make<g::Sprite>();
    std::vector<std::shared_ptr<g::Image>> images;
    // The comma makes both calls one loop body. The vector keeps its own reference to the images,
    // so their textures can still be looked at after removal.
    for (int i = 0; i < 4; ++i) images.push_back(solidImage(2, 2, 0xFF000000)), root->addChild(images.back());
    root->removeChild(images[0]);
    EXPECT_TRUE(images[0]->texture());  // no dispose by default
    // With images[0] gone, images[1] has moved down to index 0. That leaves two children for the
    // range removal that follows.
    root->removeChildAt(0, true);
    EXPECT_FALSE(images[1]->texture());
    root->removeChildren(0, 1000, true);  // the end is clamped
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_FALSE(images[2]->texture());
    EXPECT_FALSE(images[3]->texture());
    // addChild re-parents.
    auto other = make<g::Sprite>();
    root->addChild(images[0]);
    other->addChild(images[0]);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(images[0]->parent(), other.get());
}
