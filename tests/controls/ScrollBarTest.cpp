// Scroll bars on the headless stage: positions and their change event, the thumb's place and
// range, paging and dragging by pointer, nudges, the disabled state, the mouse switch of the
// bar, the thumb scale, redraws, the colour configuration and the ready-drawn bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarConfig.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarEvent.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBarLogic.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/core/Error.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/controls/ControlsFixture.hpp"

namespace {

using namespace pimora;
using namespace controlstest;
using Bar = GuiScrollBarLogic;

// The tests drive a bar by direct calls or by pointer input, then compare its whole-number
// position from 0 to 100, the thumb's pixel place and the change events. A position p puts the
// thumb at the start of the drag range plus p hundredths of its length, cut to a whole pixel. Most
// tests get their bar from makeBar, whose listener and drawers write into the fixture's vectors.
// Those vectors gather entries over a whole test, so an expected list also includes changes made
// by direct calls.
class ScrollBarTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
    }
    // A drawer that ignores its length and records it.
    Bar::Drawer fixed(double w, double h, uint32_t color, std::vector<double>* lengths = nullptr) {
        // The bar calls this on construction and again on a redraw. The vector is held by raw
        // pointer and so must outlive the bar; null turns recording off.
        return [w, h, color, lengths](double length) -> platform::DisplayObjectPtr {
            if (lengths) lengths->push_back(length);
            return box(w, h, color);
        };
    }
    // A horizontal bar of length 200 and thickness 10 with a 40-pixel thumb, at stage (0, 100).
    std::shared_ptr<Bar> makeBar(bool withNudges = false, int32_t step = 5) {
        auto bar = platform::make<Bar>(200, 10, fixed(40, 10, 0x444444, &thumbLengths), fixed(200, 10, 0xDDDDDD, &trackLengths),
                                       withNudges ? box(10, 10, 0x00AA00) : nullptr,
                                       withNudges ? box(10, 10, 0xAA0000) : nullptr, true, u"bar", step);
        // Puts the bar at y 100 to 110, so the tests press at 105, the middle of its thickness.
        bar->setY(100);
        stage().addChild(bar);
        // Added after construction, so whatever the bar does while being built is not recorded.
        bar->addEventListener(GuiScrollBarEvent::SCROLL_POSITION_CHANGE, [this](platform::Event& e) {
            reported.push_back(static_cast<GuiScrollBarEvent&>(e).RelativePosition());
        });
        return bar;
    }

    // Positions in the order their events came, including those caused by setCurrentPosition.
    std::vector<uint32_t> reported;
    // One entry per drawing, so the size counts the redraws and the last entry is the latest
    // length asked for.
    std::vector<double> thumbLengths, trackLengths;
};

TEST_F(ScrollBarTest, PositionsMoveTheThumbAndReportOnlyChanges) {
    auto bar = makeBar();
    // The range is the length less the thumb: 200 - 40 = 160, with no extent across the bar.
    EXPECT_EQ(bar->dragRange(), platform::Rectangle(0, 0, 160, 0));
    // Values above 100 are limited, so this stores 100 and puts the thumb at the end, 160.
    bar->setCurrentPosition(150);
    EXPECT_EQ(bar->currentPosition(), 100u);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 160);
    // Equal to the stored position, so it adds no second 100 to the reported list.
    bar->setCurrentPosition(100);
    bar->setCurrentPosition(50);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 80);
    bar->setCurrentPosition(33);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 52);  // whole pixels: 33 x 160 / 100 = 52.8
    EXPECT_EQ(reported, (std::vector<uint32_t>{100, 50, 33}));
    // The visual position moves the thumb only.
    bar->setCurrentVisualPosition(25);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 40);
    EXPECT_EQ(bar->currentPosition(), 33u);
    EXPECT_EQ(reported.size(), 3u);
    // Without a listener nothing is raised, but the position is kept.
    auto quiet = platform::make<Bar>(200, 10, fixed(40, 10, 0), fixed(200, 10, 0));
    quiet->setCurrentPosition(70);
    EXPECT_EQ(quiet->currentPosition(), 70u);
}

TEST_F(ScrollBarTest, DrawersGetTheLengthAndAFifthOfItAndRedrawsKeepThePosition) {
    auto bar = platform::make<Bar>(203, 10, fixed(40, 10, 0, &thumbLengths), fixed(203, 10, 0, &trackLengths));
    // A fifth of 203 is 40.6, and the drawer receives it cut to 40.
    EXPECT_EQ(thumbLengths, std::vector<double>{40});
    EXPECT_EQ(trackLengths, std::vector<double>{203});
    bar->setCurrentPosition(50);
    // The same length again draws nothing, so the track count stays at one.
    bar->setTotalLength(203);
    EXPECT_EQ(trackLengths.size(), 1u);
    bar->setTotalLength(300);
    EXPECT_EQ(trackLengths.back(), 300);
    // The drawer is asked for 60 but still returns a 40-pixel box; the range further down follows
    // the drawn size, not the requested one.
    EXPECT_EQ(thumbLengths.back(), 60);
    EXPECT_EQ(bar->sc_width(), 300);
    EXPECT_EQ(bar->track()->numChildren(), 1);  // the old track drawing left
    EXPECT_EQ(bar->thumb()->numChildren(), 1);
    // The thumb is back at the start of its range; the position stays.
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 0);
    EXPECT_EQ(bar->currentPosition(), 50u);
    // The stored value is already 50, yet the call still places the thumb, which is how it gets
    // back in step after a redraw.
    bar->setCurrentPosition(50);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 130);  // range 300 - 40
    // sc_width stores without drawing.
    bar->setSc_width(500);
    EXPECT_EQ(trackLengths.size(), 2u);
}

TEST_F(ScrollBarTest, TheThumbScaleIsLimitedAndResizesTheRange) {
    auto bar = makeBar();
    const struct {
        // The scale is held between 0.2 and 1, so 0.1 becomes 0.2 and 3 becomes 1.
        double asked, scale;
    } cases[] = {{0.1, 0.2}, {3, 1}, {0.5, 0.5}};
    for (const auto& c : cases) {
        bar->setHeightScale(c.asked);
        EXPECT_DOUBLE_EQ(bar->thumb()->scaleX(), c.scale) << c.asked;
        // A smaller thumb leaves more room: scale 0.2 gives 200 - 8 = 192, and 0.5 gives 200 - 20
        // = 180.
        EXPECT_DOUBLE_EQ(bar->dragRange().width, 200 - 40 * c.scale) << c.asked;
    }
    // On a vertical bar the scale acts on the thumb's height and leaves its width alone, so the
    // range grows along y.
    auto vertical = platform::make<Bar>(200, 10, fixed(10, 40, 0), fixed(10, 200, 0), nullptr, nullptr, false);
    vertical->setHeightScale(0.5);
    EXPECT_DOUBLE_EQ(vertical->thumb()->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(vertical->thumb()->scaleX(), 1);
    EXPECT_EQ(vertical->dragRange(), platform::Rectangle(0, 0, 0, 180));
    vertical->setCurrentPosition(50);
    EXPECT_DOUBLE_EQ(vertical->thumb()->y(), 90);
}

TEST_F(ScrollBarTest, ATrackPressPagesBySixSteps) {
    auto bar = makeBar();
    bar->setCurrentPosition(80);  // thumb at 128..168
    // With the default step of 5 a page is 30. The press lies past the thumb, and 80 + 30 is
    // limited to 100.
    input().tap(190, 105);
    EXPECT_EQ(bar->currentPosition(), 100u);
    bar->setCurrentPosition(20);  // thumb at 32..72
    // Before the thumb the page goes down: 20 - 30 is limited to 0.
    input().tap(10, 105);
    EXPECT_EQ(bar->currentPosition(), 0u);
    bar->setCurrentPosition(50);
    // At 50 the thumb covers 80 to 120, so 150 is on the track after it and a full page of 30
    // fits.
    input().tap(150, 105);
    EXPECT_EQ(bar->currentPosition(), 80u);
    input().tap(10, 105);
    EXPECT_EQ(bar->currentPosition(), 50u);
    // A press on the thumb does not page.
    input().tap(100, 105);
    EXPECT_EQ(bar->currentPosition(), 50u);
    // The list mixes the direct calls with the pages, and the last press, on the thumb, adds
    // nothing.
    EXPECT_EQ(reported, (std::vector<uint32_t>{80, 100, 20, 0, 50, 80, 50}));
}

TEST_F(ScrollBarTest, DraggingTheThumbReportsItsShareOfTheRange) {
    auto bar = makeBar();
    // The press takes the thumb, which covers 0 to 40, at its middle. That grip is kept, so moving
    // the pointer 80 pixels moves the thumb 80, half of 160.
    input().pointerMove(20, 105);
    input().pointerDown(20, 105);
    input().pointerMove(100, 105);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 80);
    EXPECT_EQ(bar->currentPosition(), 50u);
    input().pointerMove(100.5, 140);  // across the axis the thumb stays on the bar
    EXPECT_DOUBLE_EQ(bar->thumb()->y(), 0);
    EXPECT_EQ(bar->currentPosition(), 50u);  // 80.5 of 160 is still 50
    // The pointer may run past the bar; the thumb stops at the end of its range.
    input().pointerMove(400, 105);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 160);
    EXPECT_EQ(bar->currentPosition(), 100u);
    input().pointerMove(-50, 105);
    EXPECT_EQ(bar->currentPosition(), 0u);
    input().pointerUp(-50, 105);
    // After the release the drag is over, so this move changes nothing.
    input().pointerMove(100, 105);
    EXPECT_EQ(bar->currentPosition(), 0u);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 0);
    EXPECT_EQ(reported, (std::vector<uint32_t>{50, 100, 0}));
}

TEST_F(ScrollBarTest, WithoutTheMouseThumbAndTrackIgnoreThePointer) {
    auto bar = makeBar();
    bar->setEnableMouse(false);
    // Would page to 30 if the track still listened; the press and move after it would drag the
    // thumb to 80.
    input().tap(190, 105);
    input().pointerDown(20, 105);
    input().pointerMove(100, 105);
    input().pointerUp(100, 105);
    EXPECT_EQ(bar->currentPosition(), 0u);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 0);
    // Callers still move it.
    bar->setCurrentPosition(40);
    EXPECT_EQ(bar->currentPosition(), 40u);
    bar->setEnableMouse(true);
    // Switching on twice must not double the response: the tap below pages once, from 40 to 70,
    // where two pages would give 100.
    bar->setEnableMouse(true);
    input().tap(190, 105);
    EXPECT_EQ(bar->currentPosition(), 70u);
}

TEST_F(ScrollBarTest, ADisabledBarHidesItsThumbAndIgnoresEveryRequest) {
    auto bar = makeBar(true);
    bar->setCurrentPosition(40);
    // With nudges this is 10 + 56 = 66, kept to show that neither setter nor pointer moves the
    // hidden thumb.
    const double thumbAt = bar->thumb()->x();
    bar->setEnable(false);
    EXPECT_FALSE(bar->thumb()->visible());
    EXPECT_DOUBLE_EQ(bar->startNudge()->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(bar->endNudge()->alpha(), 0.5);
    bar->setCurrentPosition(90);
    bar->setCurrentVisualPosition(90);
    // The first tap is on the track and the second on the end nudge, so both pointer routes are
    // tried while disabled.
    input().tap(180, 105);
    input().tap(195, 105);
    EXPECT_EQ(bar->currentPosition(), 40u);
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), thumbAt);
    EXPECT_EQ(reported, std::vector<uint32_t>{40});
    bar->setEnable(true);
    EXPECT_TRUE(bar->thumb()->visible());
    EXPECT_DOUBLE_EQ(bar->endNudge()->alpha(), 1);
    // Once enabled the visual setter works again: 10 + 126 = 136, to the right of the old place.
    bar->setCurrentVisualPosition(90);
    EXPECT_GT(bar->thumb()->x(), thumbAt);
}

TEST_F(ScrollBarTest, NudgesSitAtTheEndsAndStepThePositionLikeButtons) {
    // Click recording starts before the bar is made, so that it covers every nudge tap counted
    // below.
    recordFlow();
    auto bar = makeBar(true, 30);
    // Range: after the start nudge, the thumb and both nudges taken from the length.
    EXPECT_EQ(bar->dragRange(), platform::Rectangle(10, 0, 140, 0));
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 10);
    EXPECT_DOUBLE_EQ(bar->startNudge()->x(), 0);
    EXPECT_DOUBLE_EQ(bar->endNudge()->x(), 190);
    EXPECT_TRUE(platform::startsWith(bar->startNudge()->id(), u"GComp_GuiButtonWithBackground_"));
    input().tap(195, 105);
    input().tap(195, 105);
    EXPECT_EQ(bar->currentPosition(), 60u);
    // Two steps of 30 give 60, and 60 hundredths of 140 is 84, counted from the range's start at
    // 10.
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 10 + 84);
    input().tap(195, 105);
    // The tap before brought the position to 90; this one would make 120 and is limited to 100.
    input().tap(195, 105);
    EXPECT_EQ(bar->currentPosition(), 100u);
    input().tap(5, 105);
    EXPECT_EQ(bar->currentPosition(), 70u);
    // They are buttons: each click was reported, and the mouse switch stops them.
    EXPECT_EQ(flowClicks().size(), 5u);
    // This is the global switch, not the bar's own setEnableMouse, and it stops the nudges as it
    // does other buttons.
    GuiModuleSettings::ENABLE_MOUSE = false;
    input().tap(5, 105);
    EXPECT_EQ(bar->currentPosition(), 70u);
    GuiModuleSettings::ENABLE_MOUSE = true;
    // Dragging with nudges counts from the bar's thickness.
    ASSERT_DOUBLE_EQ(bar->thumb()->x(), 108);
    input().pointerMove(120, 105);
    input().pointerDown(120, 105);
    input().pointerMove(92, 105);  // the thumb to 80
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), 80);
    EXPECT_EQ(bar->currentPosition(), 50u);  // (80 - 10) / 140
    input().pointerUp(92, 105);
    bar->destroy();
    // destroy clears the nudge pointers as well as the children, so callers must expect null from
    // the accessors afterwards.
    EXPECT_EQ(bar->startNudge(), nullptr);
    EXPECT_EQ(bar->numChildren(), 0);
}

TEST_F(ScrollBarTest, ADestroyedBarRefusesEveryUseWithATypeError) {
    const std::vector<std::function<void(Bar&)>> uses = {
        [](Bar& b) { b.setCurrentPosition(10); }, [](Bar& b) { b.setCurrentVisualPosition(10); },
        [](Bar& b) { b.setTotalLength(300); },    [](Bar& b) { b.setHeightScale(0.5); },
        [](Bar& b) { b.setEnableMouse(false); },
    };
    for (size_t i = 0; i < uses.size(); ++i) {
        SCOPED_TRACE(i);
        // Each use gets a fresh bar, since destroy is final. The even indexes have nudges and the
        // odd ones do not, so both layouts are covered.
        auto bar = makeBar(i % 2 == 0);
        bar->destroy();
        EXPECT_THROW(uses[i](*bar), platform::TypeError);
    }
}

TEST_F(ScrollBarTest, ConfigurationValuesFallBackToTheSettings) {
    GuiScrollBarConfig unset;
    EXPECT_EQ(unset.BarColor(), 0xCCCCCCu);
    EXPECT_EQ(unset.OutlineColor(), 0xDDDDDDu);
    EXPECT_EQ(unset.OutlineInnerColor(), 0xCCCCCCu);
    EXPECT_EQ(unset.ShadowColor(), 0x999999u);
    EXPECT_DOUBLE_EQ(unset.BarAlpha(), 1);
    EXPECT_DOUBLE_EQ(unset.OutlineInnerAlpha(), 0);
    EXPECT_DOUBLE_EQ(unset.ShadowAlpha(), 0.5);
    // The fallback is read at each call, not copied on construction, so an existing configuration
    // follows later changes of the settings.
    GuiModuleSettings::SCROLLBAR_OUTLINE_COLOR = 0x101010;
    GuiModuleSettings::SCROLLBAR_SHADOW_ALPHA = 0.25;
    EXPECT_EQ(unset.OutlineColor(), 0x101010u);
    EXPECT_DOUBLE_EQ(unset.ShadowAlpha(), 0.25);

    // Only the bar colour is given; the outline still comes from the setting changed just above.
    GuiScrollBarConfig red(0xFF0000);
    EXPECT_EQ(red.BarColor(), 0xFF0000u);
    EXPECT_EQ(red.OutlineColor(), 0x101010u);
    // Zero counts as a value that was set and must not fall back to the 0.25 in the settings.
    red.setShadowAlpha(0);
    EXPECT_DOUBLE_EQ(red.ShadowAlpha(), 0);

    GuiScrollBarConfig preset;
    // An unknown preset name is ignored and leaves the values falling back to the settings.
    preset.preset(u"other");
    EXPECT_EQ(preset.BarColor(), 0xCCCCCCu);
    // The preset's own values win over the settings, which at this point hold 0x101010 for the
    // outline and 0.25 for the shadow.
    preset.preset(GuiScrollBarConfig::RECTIFIED);
    EXPECT_EQ(preset.BarColor(), 0xECEFF7u);
    EXPECT_EQ(preset.OutlineColor(), 0xC1C1C3u);
    EXPECT_EQ(preset.OutlineInnerColor(), 0xC1C1C3u);
    EXPECT_EQ(preset.ShadowColor(), 0x999999u);
    EXPECT_DOUBLE_EQ(preset.BarAlpha(), 1);
    EXPECT_DOUBLE_EQ(preset.OutlineInnerAlpha(), 0);
    EXPECT_DOUBLE_EQ(preset.ShadowAlpha(), 0);
}

TEST_F(ScrollBarTest, TheReadyDrawnBarIsCentredAcrossAndColouredFromItsConfiguration) {
    auto config = std::make_shared<GuiScrollBarConfig>(0xFF0000);
    config->setShadowAlpha(0);
    auto bar = platform::make<GuiScrollBar>(300, 15, false, config, u"ready");
    // Later changes of the configuration do not reach it.
    config->setBarColor(0x00FF00);
    // The bar took its colours when it was built, so the shared configuration can be changed
    // afterwards without recolouring it.
    EXPECT_EQ(bar->colors().bar, 0xFF0000u);
    EXPECT_EQ(bar->colors().outline, 0xDDDDDDu);
    ASSERT_NE(bar->startNudge(), nullptr);
    ASSERT_NE(bar->endNudge(), nullptr);
    // Arrows at both ends, the thumb between them, everything centred across the bar.
    EXPECT_DOUBLE_EQ(bar->startNudge()->y(), (15 - bar->startNudge()->height()) * 0.5);
    // The end arrow finishes flush with the end of the track.
    EXPECT_DOUBLE_EQ(bar->endNudge()->y(), bar->track()->height() - bar->endNudge()->height());
    const double w = bar->width();
    EXPECT_DOUBLE_EQ(bar->thumb()->x(), (w - bar->thumb()->width()) * 0.5);
    EXPECT_DOUBLE_EQ(bar->track()->x(), (w - bar->track()->width()) * 0.5);
    // The range carries the thumb's centring offset, so moving along the bar does not pull the
    // thumb to the left edge.
    EXPECT_DOUBLE_EQ(bar->dragRange().x, bar->thumb()->x());
    EXPECT_DOUBLE_EQ(bar->dragRange().y, bar->startNudge()->height());
    // The thumb is a fifth of the bar, drawn in the bar colour.
    auto thumb = std::dynamic_pointer_cast<platform::Bitmap>(bar->thumb()->getChildAt(0));
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(thumb->bitmapData(), nullptr);
    // A fifth of 300 is 60; the picture may measure from 60 to 64.
    EXPECT_NEAR(thumb->height(), 60 + 2, 2);
    // Sampled in the middle column and a few rows down, with loose limits on red and green, so the
    // check asks for a mostly red pixel and not an exact colour.
    const uint32_t pixel = thumb->bitmapData()->getPixel(thumb->bitmapData()->width() / 2, 8);
    EXPECT_GT((pixel >> 16) & 0xFF, 0xC0u);
    EXPECT_LT((pixel >> 8) & 0xFF, 0x40u);
    // Moving it still works through the range.
    bar->setCurrentPosition(100);
    // Only the travel is cut to whole pixels; the start of the range is added as it is.
    EXPECT_DOUBLE_EQ(bar->thumb()->y(), bar->dragRange().y + std::trunc(bar->dragRange().height));
}

}  // namespace
