// The element base: alignment and anchoring, the coordinate families, centring, the debug
// outline, the listener record and side drags.
#include <gtest/gtest.h>

#include <optional>

#include "pimora/guiModule/events/SideDragEvent.hpp"
#include "pimora/guiModule/gui/alignment/enum/GuiElementAlignmentMethods.hpp"
#include "pimora/guiModule/gui/basic/GuiElement.hpp"
#include "pimora/guiModule/gui/stageEvents/DraggingParsers.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"
#include "tests/gui/GuiTestUtil.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;
using M = GuiElementAlignmentMethods;

// Supplies elements of a known size and starts each test with autoscaling off, so that plain
// setX() and setY() writes are pixel values unless a test switches it on.
class ElementTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the setting below is the one the test body starts with.
        GuiFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
    }
    // An element showing a w x h rectangle.
    std::shared_ptr<GuiElement> box(double w, double h, const String& id = {}) {
        // An element has no size of its own: width and height come from what is drawn, and the
        // alignment results depend on them.
        auto e = platform::make<GuiElement>(id);
        e->graphics().beginFill(0x336699);
        e->graphics().drawRect(0, 0, w, h);
        e->graphics().endFill();
        return e;
    }
};

// The pixel position as the display tree stores it.
double pixelX(const GuiElement& e) { return e.platform::Sprite::x(); }

// One alignment value with the pixel position it should give. An empty axis means the alignment
// must leave that coordinate alone.
struct AlignCase {
    const char16_t* value;
    std::optional<double> x;  // expected pixel x, none: unchanged
    std::optional<double> y;
};

TEST_F(ElementTest, StageAlignmentsByPositionConvertIntoTheParentsSpace) {
    // A 40 x 20 element inside a container at (100, 50) on a 450 x 800 stage, starting at (7, 9).
    auto holder = platform::make<platform::Sprite>();
    holder->setX(100);
    holder->setY(50);
    stage().addChild(holder);
    // Expected values are stage positions minus the holder's offset. Right is 450 - 40 - 100 =
    // 310, centre (450 - 40) / 2 - 100 = 105, bottom 800 - 20 - 50 = 730 and middle (800 - 20) / 2
    // - 50 = 340.
    const AlignCase cases[] = {
        {M::STAGE_TOP_LEFT, -100, -50},      {M::STAGE_TOP_RIGHT, 310, -50},       {M::STAGE_TOP_CENTER, 105, -50},
        {M::STAGE_MIDDLE_LEFT, -100, 340},   {M::STAGE_MIDDLE_RIGHT, 310, 340},    {M::STAGE_MIDDLE_CENTER, 105, 340},
        {M::STAGE_BOTTOM_LEFT, -100, 730},   {M::STAGE_BOTTOM_RIGHT, 310, 730},    {M::STAGE_BOTTOM_CENTER, 105, 730},
        {M::STAGE_X_LEFT, -100, std::nullopt}, {M::STAGE_X_CENTER, 105, std::nullopt}, {M::STAGE_X_RIGHT, 310, std::nullopt},
        {M::STAGE_Y_TOP, std::nullopt, -50}, {M::STAGE_Y_MIDDLE, std::nullopt, 340}, {M::STAGE_Y_BOTTOM, std::nullopt, 730},
        {M::NONE, std::nullopt, std::nullopt},
        // STAGE wins over PARENT, whatever else the text holds.
        {u"PARENT_STAGE_RIGHT", 310, std::nullopt},
    };
    for (const AlignCase& c : cases) {
        // A fresh element per case keeps an earlier alignment from affecting the next one.
        auto e = box(40, 20);
        // Attach before aligning: the result is expressed in the parent's space, so the parent has
        // to be known by then.
        holder->addChild(e);
        // 7 and 9 match none of the expected results, so an axis that was wrongly moved, or
        // wrongly left alone, shows up.
        e->setX(7);
        e->setY(9);
        e->setAlign(c.value);
        EXPECT_EQ(e->x(), c.x.value_or(7)) << platform::toUtf8(c.value);
        EXPECT_EQ(e->y(), c.y.value_or(9)) << platform::toUtf8(c.value);
        EXPECT_EQ(e->align(), c.value);
        holder->removeChild(e);
    }
}

TEST_F(ElementTest, ParentAlignmentsByPosition) {
    // The parent shows a 200 x 100 rectangle; the element is 40 x 20 and starts at (7, 9).
    auto parent = platform::make<platform::Sprite>();
    parent->graphics().beginFill(0);
    parent->graphics().drawRect(0, 0, 200, 100);
    // This offset must not appear in the results, because parent alignments are already in the
    // parent's own space. The parent is not on the stage either, so these alignments need only a
    // parent.
    parent->setX(30);
    // Right is 200 - 40 = 160 and centre half of that, 80; bottom is 100 - 20 = 80 and middle 40.
    const AlignCase cases[] = {
        {M::PARENT_TOP_LEFT, 0, 0},       {M::PARENT_TOP_RIGHT, 160, 0},       {M::PARENT_TOP_CENTER, 80, 0},
        {M::PARENT_MIDDLE_LEFT, 0, 40},   {M::PARENT_MIDDLE_RIGHT, 160, 40},   {M::PARENT_MIDDLE_CENTER, 80, 40},
        {M::PARENT_BOTTOM_LEFT, 0, 80},   {M::PARENT_BOTTOM_RIGHT, 160, 80},   {M::PARENT_BOTTOM_CENTER, 80, 80},
        {M::PARENT_X_LEFT, 0, std::nullopt}, {M::PARENT_X_CENTER, 80, std::nullopt}, {M::PARENT_X_RIGHT, 160, std::nullopt},
        {M::PARENT_Y_TOP, std::nullopt, 0}, {M::PARENT_Y_MIDDLE, std::nullopt, 40}, {M::PARENT_Y_BOTTOM, std::nullopt, 80},
    };
    for (const AlignCase& c : cases) {
        auto e = box(40, 20);
        // At (7, 9) the element lies wholly inside the 200 x 100 rectangle, so adding it does not
        // enlarge the bounds it is aligned to.
        parent->addChild(e);
        e->setX(7);
        e->setY(9);
        e->setAlign(c.value);
        EXPECT_EQ(e->x(), c.x.value_or(7)) << platform::toUtf8(c.value);
        EXPECT_EQ(e->y(), c.y.value_or(9)) << platform::toUtf8(c.value);
        parent->removeChild(e);
    }
}

TEST_F(ElementTest, StageAlignmentReadsTheLiveStageSize) {
    auto e = box(40, 20);
    stage().addChild(e);
    stage().setStageSize(300, 200);
    // The size is read when the alignment is applied: 300 - 40 = 260 and 200 - 20 = 180.
    e->setAlign(M::STAGE_BOTTOM_RIGHT);
    EXPECT_EQ(e->x(), 260);
    EXPECT_EQ(e->y(), 180);
    EXPECT_EQ(GuiModuleSettings::STAGE_WIDTH, 450u);  // the recorded size stays
}

TEST_F(ElementTest, RejectedAlignmentsRaiseAndLeaveThePositionAlone) {
    auto e = box(40, 20);
    e->setX(3);
    try {
        e->setAlign(u"TOP_LEFT");
        FAIL() << "no error";
    } catch (const platform::Error& err) {
        guitest::expectLoggerMessage(err.message, u"Value 'TOP_LEFT' illegal for property align", u"GuiElement");
    }
    // The rejected text is still stored, so align() does not prove that an alignment took effect.
    EXPECT_EQ(e->align(), u"TOP_LEFT");
    EXPECT_EQ(e->x(), 3);
    try {
        // The value is legal this time, but the element was never added to a parent, so applying
        // it fails.
        e->setAlign(M::PARENT_MIDDLE_CENTER);
        FAIL() << "no error";
    } catch (const platform::Error& err) {
        guitest::expectLoggerMessage(err.message,
                                     u"Cant apply alignment 'GuiElementAlignmentMethods.PARENT_MIDDLE_CENTER'. This object "
                                     u"does not havew a parent display object. please add to parent and than set align",
                                     u"GuiElement");
    }
    // The raw-position flag went off with the error: writes follow the normal rules again.
    GuiModuleSettings::AUTOSCALE_XY = true;
    initGui(0.5);
    auto scaled = box(40, 20);
    EXPECT_THROW(scaled->setAlign(M::PARENT_TOP_LEFT), platform::Error);
    scaled->setX(10);
    // The normal rule halves 10 to 5. A raw-position flag left on by the error would have stored
    // 10.
    EXPECT_EQ(pixelX(*scaled), 5);
}

TEST_F(ElementTest, AnAnchorTurnsWritesIntoOffsetsAndKeepsOnlyTheLastAxis) {
    auto e = box(40, 20);
    stage().addChild(e);
    // For a 40 x 20 element this anchor's base point is (410, 780); later writes are added to it.
    e->setAnchor(String(M::STAGE_BOTTOM_RIGHT));
    e->setX(-5);
    EXPECT_EQ(e->x(), 405);
    EXPECT_EQ(e->y(), 780);
    // Writing y rebuilds the position from the base point with only the y offset: 780 - 5 = 775,
    // while x returns to 410.
    e->setY(-5);
    EXPECT_EQ(e->y(), 775);
    EXPECT_EQ(e->x(), 410);  // the x offset is gone
    // Clearing the anchor leaves the element where it is; writes are plain again.
    e->setAnchor(std::nullopt);
    EXPECT_EQ(e->x(), 410);
    e->setX(12);
    EXPECT_EQ(e->x(), 12);
    EXPECT_EQ(e->y(), 775);
}

TEST_F(ElementTest, SettingAnAnchorCarriesTheHorizontalPositionOver) {
    auto e = box(40, 20);
    stage().addChild(e);
    e->setX(30);
    e->setY(300);
    // The base point is (0, 780). The old x of 30 carries over as the offset, but y 300 is lost,
    // since only one axis keeps an offset.
    e->setAnchor(String(M::STAGE_BOTTOM_LEFT));
    EXPECT_EQ(e->x(), 30);
    EXPECT_EQ(e->y(), 780);
    EXPECT_EQ(*e->anchor(), M::STAGE_BOTTOM_LEFT);
    // An anchor of NONE stores it and moves nothing.
    e->setAnchor(String(M::NONE));
    e->setX(8);
    EXPECT_EQ(e->x(), 8);
}

TEST_F(ElementTest, AnInvalidAnchorRaisesAndKeepsTheOldOne) {
    auto e = box(40, 20);
    stage().addChild(e);
    e->setAnchor(String(M::STAGE_TOP_RIGHT));
    try {
        // Anchors must equal one of the defined values, which carry the class name as a prefix, so
        // this bare text is refused. setAlign() is looser and looks for words within the text.
        e->setAnchor(String(u"STAGE_TOP_LEFT"));
        FAIL() << "no error";
    } catch (const platform::ArgumentError& err) {
        EXPECT_EQ(err.message, u"STAGE_TOP_LEFT is not a legal value for anchor");
    }
    // The check comes before the store, unlike in setAlign(), so a bad value leaves the old anchor
    // in force.
    EXPECT_EQ(*e->anchor(), M::STAGE_TOP_RIGHT);
}

TEST_F(ElementTest, CoordinatesWithAutoscaleOnAndOff) {
    initGui(0.5, 400, 640);
    struct Case {
        bool autoscale;
        double writeX, pixelX, readX;
    };
    // With autoscale on, the scaled value is cut to a whole pixel and reading divides it back: 101
    // * 0.5 = 50.5 becomes 50 and reads 100; 7 becomes 3 and reads 6. With it off, fractions such
    // as 7.5 are kept.
    for (const Case& c : {Case{true, 101, 50, 100}, Case{true, 7, 3, 6}, Case{false, 101, 101, 101}, Case{false, 7.5, 7.5, 7.5}}) {
        GuiModuleSettings::AUTOSCALE_XY = c.autoscale;
        auto e = box(10, 10);
        e->setX(c.writeX);
        e->setY(c.writeX);
        EXPECT_EQ(pixelX(*e), c.pixelX) << c.autoscale << " " << c.writeX;
        EXPECT_EQ(e->x(), c.readX);
        EXPECT_EQ(e->y(), c.readX);
        // sx is design units whatever autoscale says.
        e->setSx(101);
        // The same scaling and cutting applies in both autoscale states, so 101 reads back as 100
        // here too.
        EXPECT_EQ(pixelX(*e), 50);
        EXPECT_EQ(e->sx(), 100);
        // rx is proportional to the stage: 400 / 800.
        e->setRx(30);
        // 30 * 400 / 800 = 15 pixels, which divides back to 30 without loss.
        EXPECT_EQ(pixelX(*e), 15);
        EXPECT_EQ(e->rx(), 30);
        e->setRy(64);
        EXPECT_EQ(e->ry(), 64);
    }
    // The element's own flag turns autoscale off for it alone.
    GuiModuleSettings::AUTOSCALE_XY = true;
    auto own = box(10, 10);
    own->setAutoscaleXY(false);
    own->setX(101);
    // With scaling still active for this element, the pixel value would have been 50.
    EXPECT_EQ(pixelX(*own), 101);
}

TEST_F(ElementTest, PositionConvertsAndThenWritesThroughTheSetters) {
    initGui(0.5);
    GuiModuleSettings::AUTOSCALE_XY = true;
    auto scaledTwice = box(10, 10);
    // position() scales and then calls setters that scale again under autoscale: 40 becomes 20,
    // then 10. With autoscale off only the first step happens, giving 20 and 30.
    scaledTwice->position(40, 60);
    EXPECT_EQ(pixelX(*scaledTwice), 10);
    GuiModuleSettings::AUTOSCALE_XY = false;
    auto plain = box(10, 10);
    plain->position(40, 60);
    EXPECT_EQ(plain->x(), 20);
    EXPECT_EQ(plain->y(), 30);
}

TEST_F(ElementTest, CenteringASiblingAndBetweenTwoObjects) {
    auto e = box(40, 20);
    e->setX(100);
    e->setY(50);
    auto sibling = platform::make<platform::Shape>();
    sibling->graphics().beginFill(0);
    sibling->graphics().drawRect(0, 0, 10, 10);
    // The sibling goes to the element's position plus half the size difference: 100 + (40 - 10) /
    // 2 = 115 and 50 + (20 - 10) / 2 = 55.
    e->centerObject(*sibling);
    EXPECT_EQ(sibling->x(), 115);
    EXPECT_EQ(sibling->y(), 55);
    sibling->setX(1);
    // The 0 switches the horizontal axis off, so the x of 1 set just before has to survive.
    e->centerObject(*sibling, 0, 1);
    EXPECT_EQ(sibling->x(), 1);

    auto left = platform::make<platform::Shape>();
    left->graphics().beginFill(0);
    left->graphics().drawRect(0, 0, 100, 30);
    auto right = platform::make<platform::Shape>();
    right->graphics().beginFill(0);
    right->graphics().drawRect(0, 0, 50, 30);
    right->setX(300);
    right->setY(500);
    stage().addChild(left);
    stage().addChild(right);
    // The element is centred in the gap between the two objects: from 100, where left ends, to
    // 300, where right starts, the middle is 200, less half of 40 gives 180. The y axis is not
    // asked for and stays at 50.
    e->alignByObjects(left.get(), right.get(), true, false);
    EXPECT_EQ(e->x(), 180);
    EXPECT_EQ(e->y(), 50);
    // A missing first object counts as the stage's start: the middle of 0 and 500 is 250, less
    // half of 20 gives 240.
    e->alignByObjects(nullptr, right.get(), false, true);
    EXPECT_EQ(e->y(), 240);
    // A missing second object counts as the stage's far edge: (100 + 450) / 2 - 20 = 255.
    e->alignByObjects(left.get(), nullptr, true, false);
    EXPECT_EQ(e->x(), 255);
    // With neither axis requested there is nothing to compute, so two nulls pass. Asking for one
    // axis makes the same call an error.
    EXPECT_NO_THROW(e->alignByObjects(nullptr, nullptr));
    try {
        e->alignByObjects(nullptr, nullptr, true);
        FAIL() << "no error";
    } catch (const platform::Error& err) {
        guitest::expectLoggerMessage(err.message, u"cant use alignByObjects method with two null display objects",
                                     u"GuiElement");
    }
}

TEST_F(ElementTest, TheDebugOutlineSitsBeneathTheContent) {
    auto e = box(40, 20);
    // The child is added before debug mode goes on, so finding the outline at index 0 proves it
    // was inserted beneath and not appended.
    e->addChild(platform::make<platform::Sprite>());
    e->setDebugMode(true);
    ASSERT_EQ(e->numChildren(), 2);
    auto layer = std::dynamic_pointer_cast<platform::Sprite>(e->getChildAt(0));
    // The cast gives null if the lowest child is not a sprite; stopping here keeps the next line
    // from dereferencing it.
    ASSERT_NE(layer, nullptr);
    const platform::Rectangle r = layer->getBounds(e.get());
    EXPECT_EQ(r.width, 40);
    EXPECT_EQ(r.height, 20);
    // Drawn alone, the layer is 0xCC0000 at alpha 0.6.
    platform::BitmapData probe(40, 20, true, 0);
    probe.draw(*layer);
    // Alpha 0.6 * 255 = 153.
    EXPECT_EQ(probe.getPixel32(20, 10) >> 24, 153u);
    const uint32_t rgb = probe.getPixel(20, 10);
    EXPECT_NEAR(double(rgb >> 16), 0xCC, 1);  // premultiplied storage rounds
    EXPECT_EQ(rgb & 0xFFFF, 0u);
    e->setDebugMode(true);  // the same value changes nothing
    EXPECT_EQ(e->numChildren(), 2);
    e->setDebugMode(false);
    EXPECT_EQ(e->numChildren(), 1);
    EXPECT_FALSE(e->debugMode());
}

TEST_F(ElementTest, SideDragsAreDispatchedOnReleaseAfterASwipe) {
    GuiModuleSettings::MOUSE_DELTA_X_MIN_FOR_SIDE_DRAG = 128;
    // Large enough that the presses and releases below all land on the element.
    auto e = box(400, 200);
    stage().addChild(e);
    int swipes = 0;
    e->setEnableSideDrag(true);
    // Turning side drag on for one element is enough to start the shared drag parser.
    EXPECT_TRUE(DraggingParsers::running());
    e->addEventListener(SideDragEvent::SIDE_DRAG, [&](platform::Event& ev) {
        EXPECT_FALSE(ev.bubbles());
        ++swipes;
    });
    // One full gesture. The leading move puts the pointer at the start before the press, so the
    // previous gesture's end point does not count as travel; the swipe is judged at the release.
    auto swipe = [&](double fromX, double toX, double toY) {
        input().pointerMove(fromX, 100);
        input().pointerDown(fromX, 100);
        input().pointerMove(toX, toY);
        input().pointerUp(toX, toY);
    };
    // 190 across against the minimum of 128, with only 20 down, counts as a swipe.
    swipe(10, 200, 120);
    EXPECT_EQ(swipes, 1);
    // 90 across stays below the minimum.
    swipe(10, 100, 100);  // too short
    EXPECT_EQ(swipes, 1);
    // 290 across would be enough, but 60 down rules it out.
    swipe(10, 300, 160);  // too steep
    EXPECT_EQ(swipes, 1);
    e->setEnableSideDrag(false);
    // The listener is still attached and this gesture counted before, so the unchanged total comes
    // from the switch alone.
    swipe(10, 200, 120);
    EXPECT_EQ(swipes, 1);
}

TEST_F(ElementTest, EveryListenerAddedThroughTheElementIsRecorded) {
    // Through the element itself and through the base types a caller may hold it as.
    using Add = void (*)(GuiElement&, platform::StringView, platform::Listener, bool);
    // Captureless lambdas convert to plain function pointers, so the three routes fit in one
    // table. The casts to base types make sure that a call through a base reference still reaches
    // the recording.
    const std::pair<const char*, Add> ways[] = {
        {"element", [](GuiElement& e, platform::StringView t, platform::Listener l, bool c) { e.addEventListener(t, l, c); }},
        {"sprite", [](GuiElement& e, platform::StringView t, platform::Listener l, bool c) {
             static_cast<platform::Sprite&>(e).addEventListener(t, l, c);
         }},
        {"dispatcher", [](GuiElement& e, platform::StringView t, platform::Listener l, bool c) {
             static_cast<platform::EventDispatcher&>(e).addEventListener(t, l, c);
         }},
    };
    for (const auto& [name, add] : ways) {
        SCOPED_TRACE(name);
        auto e = box(10, 10);
        // One listener object is added twice on purpose: the record does not merge duplicates, so
        // two entries for a and one for b make 3.
        auto l = platform::Listener([](platform::Event&) {});
        add(*e, u"a", l, false);
        add(*e, u"a", l, false);
        add(*e, u"b", [](platform::Event&) {}, true);
        EXPECT_EQ(e->recordedListeners(), 3u);
        // destroy() removes what was recorded, including the duplicate and the entry for b added
        // with true. A listener that missed the record would still be found below.
        e->destroy();
        EXPECT_FALSE(e->hasEventListener(u"a"));
        EXPECT_FALSE(e->hasEventListener(u"b"));
    }
}

}  // namespace
