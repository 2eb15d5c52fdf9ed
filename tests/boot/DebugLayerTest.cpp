// The debug overlay: panel geometry, the snapshot of the newest lines, staying on top, pointer
// input passing through and the loggers' mirror.
#include <gtest/gtest.h>

#include "pimora/guiModule/DebugLayer.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Number.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/boot/BootFixture.hpp"

namespace boottest {
namespace {

using namespace pimora;
using platform::String;

class DebugLayerTest : public BootFixture {
protected:
    // Counts pixels of the snapshot in the rows [y0, y1) whose colour is mostly red.
    static int redPixels(const platform::BitmapData& data, int y0, int y1) {
        int n = 0;
        // The row range is clamped to the bitmap, so callers can pass bounds such as height - 100
        // even when that is negative; an empty range counts 0.
        for (int y = std::max(0, y0); y < std::min(y1, data.height()); ++y)
            for (int x = 0; x < data.width(); ++x) {
                uint32_t p = data.getPixel32(x, y);
                // Thresholds are used because smoothed glyph edges blend text and panel colours.
                // Black fails on the red channel and white on the green one.
                if ((p >> 24) > 128 && ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 80) ++n;
            }
        return n;
    }
    static int darkPixels(const platform::BitmapData& data, int y0, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(y1, data.height()); ++y)
            for (int x = 0; x < data.width(); ++x) {
                uint32_t p = data.getPixel32(x, y);
                // Needs a red channel below 80 where redPixels needs more than 150, so no pixel is
                // counted by both.
                if ((p >> 24) > 128 && ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80) ++n;
            }
        return n;
    }
};

TEST_F(DebugLayerTest, PanelSizesFromTheStageARectangleOrNeither) {
    initGui(1.0, 750, 1334);
    auto overlay = platform::make<DebugLayer>(stagePtr());
    // The panel keeps a margin of 5 on each side: 750 - 10 = 740 and 1334 - 10 = 1324. The text is
    // inset by 5 more, giving 730 wide, 1314 high at most, and a snapshot at (10, 10).
    EXPECT_EQ(overlay->panelWidth(), 740);
    EXPECT_EQ(overlay->panelHeight(), 1324);
    EXPECT_EQ(overlay->maxTextHeight(), 1314);
    EXPECT_EQ(overlay->textField()->width(), 730);
    platform::Rectangle bounds = overlay->getBounds(overlay.get());
    EXPECT_EQ(bounds.x, 5);
    EXPECT_EQ(bounds.y, 5);
    EXPECT_EQ(bounds.width, 740);
    ASSERT_NE(overlay->snapshot(), nullptr);
    EXPECT_EQ(overlay->snapshot()->x(), 10);
    EXPECT_EQ(overlay->snapshot()->y(), 10);
    EXPECT_EQ(overlay->parent(), &stage());

    auto sized = platform::make<DebugLayer>(nullptr, false, platform::Rectangle(0, 0, 300, 200));
    // From a rectangle the width loses 10 (300 to 290) but the height just 5 (200 to 195).
    EXPECT_EQ(sized->panelWidth(), 290);
    EXPECT_EQ(sized->panelHeight(), 195);
    EXPECT_EQ(sized->parent(), nullptr);
    // With the rectangle cleared and no stage, the size falls back to 500. Giving a stage then
    // sizes the panel from that.
    sized->rect(std::nullopt);
    EXPECT_EQ(sized->panelWidth(), 500);
    sized->stageRef(stagePtr());
    EXPECT_EQ(sized->panelWidth(), 740);
    EXPECT_EQ(sized->parent(), nullptr);  // sizing does not show it

    auto bare = platform::make<DebugLayer>(nullptr);
    EXPECT_EQ(bare->panelWidth(), 500);
    EXPECT_EQ(bare->panelHeight(), 500);
    bare->show(true);
    EXPECT_EQ(bare->parent(), nullptr);  // no stage to go on
}

TEST_F(DebugLayerTest, TheFirstLineAndEveryLineAreTraced) {
    auto overlay = platform::make<DebugLayer>(stagePtr());
    // The constructor writes this line itself, before any appendText call.
    EXPECT_EQ(tracedCount(u"Pimora SDK v1.1.0 debug started"), 1u);
    overlay->appendText(u"hello overlay");
    EXPECT_EQ(tracedCount(u"hello overlay"), 1u);
    EXPECT_NE(overlay->textField()->text().find(u"hello overlay"), String::npos);
}

TEST_F(DebugLayerTest, OnlyTheNewestLinesShowNewestAtTheBottom) {
    // A small stage makes the 60 lines overflow: the text area is 300 - 10 - 10 = 280 high.
    initGui(1.0, 300, 300);
    auto overlay = platform::make<DebugLayer>(stagePtr(), false, std::nullopt, 0xFFFFFF, 0x000000, 14);
    for (int i = 0; i < 60; ++i) overlay->appendText(u"an older line in black " + platform::Number::toString(i));
    // The new colour applies to lines appended from here on. Earlier lines stay black, which lets
    // the pixel counts tell old from new.
    overlay->setup(0xFFFFFF, 0xFF0000, 14);
    for (int i = 0; i < 3; ++i) overlay->appendText(u"NEWEST RED LINE");
    // A precondition for the rest: if the text fitted, the snapshot would show all of it and prove
    // nothing about which lines are kept.
    ASSERT_GT(overlay->textField()->height(), overlay->maxTextHeight());
    const auto& data = *overlay->snapshot()->bitmapData();
    EXPECT_EQ(data.height(), int(overlay->maxTextHeight()));
    // Red only in the last few lines at the bottom; the black lines above them.
    EXPECT_GT(redPixels(data, data.height() - 80, data.height()), 20);
    // With a height of 280, red is expected in rows 200..279 and forbidden in 0..179. The 20 rows
    // between are left unchecked, so the exact line height doesn't matter.
    EXPECT_EQ(redPixels(data, 0, data.height() - 100), 0);
    EXPECT_GT(darkPixels(data, 0, data.height() - 100), 20);
    EXPECT_TRUE(screenshot(screenshotPath("debug-overlay.png")));
}

TEST_F(DebugLayerTest, StaysOnTopAndLetsInputThrough) {
    auto overlay = platform::make<DebugLayer>(stagePtr());
    auto below = platform::make<platform::Sprite>();
    below->graphics().beginFill(0x00FF00, 1);
    below->graphics().drawRect(0, 0, 200, 200);
    below->graphics().endFill();
    int clicks = 0;
    below->addEventListener(platform::MouseEvent::CLICK, [&](platform::Event&) { ++clicks; });
    stage().addChild(below);
    // The sprite was added after the overlay and would normally sit above it, so the overlay must
    // have moved itself back to the top.
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), overlay);
    // (50, 50) lies inside both the panel and the green square, so the click has to pass through
    // the overlay to be counted.
    input().tap(50, 50);
    EXPECT_EQ(clicks, 1);

    // Objects added deeper in the tree do not move it.
    auto inner = platform::make<platform::Sprite>();
    // The overlay is put at the bottom on purpose: if adding a grandchild of the stage triggered
    // the move to the top, its index would no longer be 0.
    stage().setChildIndex(overlay, 0);
    below->addChild(inner);
    EXPECT_EQ(stage().getChildIndex(overlay), 0);

    overlay->show(false);
    EXPECT_EQ(overlay->parent(), nullptr);
    // While the overlay is hidden, a new child of the stage must not bring it back. After
    // show(true) it takes the top again and resumes following additions.
    stage().addChild(platform::make<platform::Sprite>());
    EXPECT_EQ(overlay->parent(), nullptr);
    overlay->show(true);
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), overlay);
    stage().addChild(platform::make<platform::Sprite>());
    EXPECT_EQ(stage().getChildAt(stage().numChildren() - 1), overlay);
}

TEST_F(DebugLayerTest, LoggerDebugMirrorsLoggersFetchedFromThenOn) {
    auto before = LoggerFactory::fromName(u"Named");  // loggers by name never mirror
    auto overlay = platform::make<DebugLayer>(stagePtr(), true);
    // The logger is fetched by class after the overlay turned mirroring on, and both conditions
    // matter for the line to reach the text field.
    LoggerFactory::fromClass(DebugLayer::staticClassInfo())->info(u"mirrored line");
    before->info(u"not mirrored");
    EXPECT_NE(overlay->textField()->text().find(u"mirrored line"), String::npos);
    EXPECT_EQ(overlay->textField()->text().find(u"not mirrored"), String::npos);
    overlay->loggerDebug(false);
    // The logger is fetched again after the switch, since mirroring is decided when a logger is
    // fetched.
    LoggerFactory::fromClass(DebugLayer::staticClassInfo())->info(u"after switching off");
    EXPECT_EQ(overlay->textField()->text().find(u"after switching off"), String::npos);
}

}  // namespace
}  // namespace boottest
