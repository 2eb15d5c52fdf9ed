/*
 * Checks reading and writing object properties by name. A subclass with overridden members shows
 * that access by name takes the same virtual route as a direct call, and stage properties show
 * that a value can end up in the runtime. Unknown names differ by direction: reading gives
 * undefined, writing throws.
 */
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace platform;

namespace {

// The SDK overrides placement setters; setting by name must reach the override.
class Anchored : public Sprite {
public:
    using Sprite::Sprite;
    // The added 100 leaves a trace in the stored value, so a write that went round this override
    // would read back as 5, not 105.
    void setY(double v) override {
        ++setYCalls;
        Sprite::setY(v + 100);
    }
    double width() const override { return 42; }
    int setYCalls = 0;
};

}  // namespace

TEST(Properties, NumbersByNameGoThroughTheVirtualSetters) {
    auto a = make<Anchored>();
    a->setNumber(u"y", 5);
    EXPECT_EQ(a->setYCalls, 1);
    EXPECT_DOUBLE_EQ(a->y(), 105);
    EXPECT_DOUBLE_EQ(a->getNumber(u"y"), 105);
    // The getter is virtual as well: 42 can come only from the override, since nothing set a
    // width.
    EXPECT_DOUBLE_EQ(a->getNumber(u"width"), 42);
    struct Case { const char16_t* name; double value; } cases[] = {
        {u"x", 7}, {u"scaleX", 2}, {u"scaleY", 0.5}, {u"rotation", 45}, {u"alpha", 0.25},
        {u"rotationX", 10}, {u"rotationY", -20},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(a->hasProperty(c.name));
        a->setNumber(c.name, c.value);
        EXPECT_DOUBLE_EQ(a->getNumber(c.name), c.value) << toUtf8(c.name);
    }
    a->setProperty(u"visible", Value(false));
    EXPECT_FALSE(a->visible());
    a->setProperty(u"mouseEnabled", Value(false));
    EXPECT_FALSE(a->mouseEnabled());
    a->setProperty(u"name", Value(String(u"card")));
    EXPECT_EQ(a->name(), u"card");
    EXPECT_TRUE(a->getProperty(u"buttonMode").isBoolean());
    // Bitmaps have their own, containers theirs.
    auto b = make<Bitmap>();
    EXPECT_TRUE(b->hasProperty(u"smoothing"));
    EXPECT_FALSE(b->hasProperty(u"mouseChildren"));
    EXPECT_TRUE(a->hasProperty(u"mouseChildren"));
    EXPECT_TRUE(a->getProperty(u"nothing").isUndefined());
    EXPECT_THROW(a->setNumber(u"nothing", 1), ReferenceError);
    // This name and the next can be read but not set, and they fail with the same error as an
    // unknown name.
    EXPECT_THROW(a->setNumber(u"mouseX", 1), ReferenceError);
    EXPECT_THROW(a->setNumber(u"numChildren", 1), ReferenceError);
}

// These tests need the fixture for rt(), the runtime that holds the frame rate.
class StageProperties : public testsupport::RuntimeFixture {};

TEST_F(StageProperties, SizeAndFrameRateByName) {
    auto stage = make<Stage>(100, 50);
    EXPECT_EQ(stage->getNumber(u"stageWidth"), 100);
    stage->setNumber(u"stageHeight", 70);
    EXPECT_EQ(stage->stageHeight(), 70);
    stage->setNumber(u"frameRate", 24);
    // The rate was set through the stage but is read from the runtime, which shows where it is
    // kept.
    EXPECT_EQ(rt().frameRate(), 24);
}
