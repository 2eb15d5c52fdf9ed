/*
 * Checks a Stage's size, colour, frame rate and redraws against the fixture's runtime. The tests
 * change a stage or its children, then either call render directly or let the runtime run a frame,
 * which renders the stage it is hooked to. Results are read back from the renderer, as surface
 * pixels or as its draw count.
 */
#include <gtest/gtest.h>

#include "platform/display/Renderer.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/display/RenderProbe.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

class StageTest : public testsupport::RuntimeFixture {};

TEST_F(StageTest, SizeResizeAndFrameRate) {
    auto stage = make<Stage>(450, 800);
    EXPECT_EQ(stage->stageWidth(), 450);
    EXPECT_EQ(stage->stageHeight(), 800);
    EXPECT_EQ(stage->frameRate(), 30);
    int resizes = 0;
    stage->addEventListener(EventType::RESIZE, [&](Event&) { ++resizes; });
    // Setting the size the stage already has is no change, so no RESIZE is raised.
    stage->setStageSize(450, 800);
    EXPECT_EQ(resizes, 0);
    stage->setStageSize(300, 200);
    EXPECT_EQ(resizes, 1);
    stage->setFrameRate(60);
    EXPECT_EQ(rt().frameRate(), 60);
    EXPECT_EQ(stage->frameRate(), 60);
    stage->render();
    cairo_surface_t* s = stage->renderer().surface();
    EXPECT_EQ(cairo_image_surface_get_width(s), 300);
    EXPECT_EQ(cairo_image_surface_get_height(s), 200);
    stage->setColor(0x123456);
    stage->render();
    // The colour is set without alpha and reads back opaque: 0x123456 becomes 0xFF123456.
    EXPECT_EQ(displaytest::pixelAt(stage->renderer().surface(), 5, 5), 0xFF123456u);
    stage->setSoftKeyboardRect(Rectangle(0, 150, 300, 50));
    EXPECT_EQ(stage->softKeyboardRect(), Rectangle(0, 150, 300, 50));
    // The stage is the root and its own stage.
    auto child = make<Sprite>();
    stage->addChild(child);
    EXPECT_EQ(child->stage(), stage.get());
    EXPECT_EQ(child->root(), stage.get());
    EXPECT_EQ(stage->stage(), stage.get());
}

TEST_F(StageTest, EveryFrameEndsWithARenderWhenSomethingChanged) {
    auto stage = make<Stage>(50, 50);
    auto dot = make<Shape>();
    dot->graphics().beginFill(0xFF0000);
    dot->graphics().drawRect(0, 0, 10, 10);
    stage->addChild(dot);
    // enterFrame handlers run first, so their changes show in the same frame.
    dot->addEventListener(EventType::ENTER_FRAME, [&](Event&) { dot->setX(dot->x() + 10); });
    rt().stepFrame();
    EXPECT_EQ(stage->renderer().drawCount(), 1u);
    // The handler moved x from 0 to 10 before the draw, so the square now spans 10 to 19 and
    // covers x = 12.
    EXPECT_EQ(displaytest::pixelAt(stage->renderer().surface(), 12, 5), 0xFFFF0000u);
    rt().advance(1000);
    // One second at 30 frames a second adds 30 frames, and the handler moves the dot in each: 1 +
    // 30 = 31.
    EXPECT_EQ(stage->renderer().drawCount(), 31u);
    // A stage that is gone leaves the runtime alone.
    stage.reset();
    rt().stepFrame();
}

TEST_F(StageTest, HooksFollowTheRuntimeTheyWereGivenTo) {
    auto stage = make<Stage>(10, 10);
    stage->detachFromRuntime();
    rt().runFrame();
    EXPECT_EQ(stage->renderer().drawCount(), 0u);
    stage->attachToRuntime(rt());
    rt().runFrame();
    EXPECT_EQ(stage->renderer().drawCount(), 1u);
    // The runtime replaced under it (as tests do): the stage lets go without touching it.
    Runtime::resetForTests();
    stage.reset();
}
