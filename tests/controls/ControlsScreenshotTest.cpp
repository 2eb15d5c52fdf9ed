// A test stage of the controls rendered headless and written as a PNG under the build directory
// (controls-screenshots/controls.png), for a person to look at: captioned buttons, a toggle on
// and off, ready-drawn scroll bars enabled and disabled, and a scroller of labelled items with
// its bar in the middle of the list. The test also probes the frame where the controls are.
#include <gtest/gtest.h>

#include <filesystem>

#include "pimora/guiModule/gui/buttons/GuiButtonWithBackground.hpp"
#include "pimora/guiModule/gui/buttons/GuiOnOffButton.hpp"
#include "pimora/guiModule/gui/scrollers/scrollBar/GuiScrollBar.hpp"
#include "pimora/guiModule/gui/scrollers/scroller/GuiScroller.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/hosts/Host.hpp"
#include "tests/controls/ControlsFixture.hpp"
#include "tests/support/Pixels.hpp"

namespace {

using namespace pimora;
using namespace controlstest;

class ControlsScreenshotTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
        GuiModuleSettings::AUTOSCALE_COMPONENTS_DIMENTIONS = false;
        stage().setColor(0xF4F4F0);
    }
    static platform::SpritePtr rounded(double w, double h, uint32_t fill, uint32_t line) {
        auto s = platform::make<platform::Sprite>();
        s->graphics().lineStyle(2, line, 1, true);
        s->graphics().beginFill(fill);
        s->graphics().drawRoundRect(0, 0, w, h, 16, 16);
        s->graphics().endFill();
        return s;
    }
    // A list item: a band with a caption.
    static platform::SpritePtr row(int i) {
        auto s = box(360, 44, i % 2 ? 0xE3ECF8 : 0xFFFFFF);
        auto label = platform::make<GuiTextQuick>(u"Item " + platform::fromUtf8(std::to_string(i + 1)), 20, 0x334455);
        auto bitmap = DrawingTools::CreateBitmap(*label);
        label->destroy();
        bitmap->setX(14);
        bitmap->setY((44 - bitmap->height()) * 0.5);
        s->addChild(bitmap);
        return s;
    }
    uint32_t pixel(int x, int y) { return testsupport::surfaceRgb(host().composeFrame(), x, y); }
};

TEST_F(ControlsScreenshotTest, ButtonsBarsAndAScrollerOnATestStage) {
    place(platform::make<GuiButtonWithBackground>(rounded(180, 56, 0x2E7D32, 0x1B5E20), [] {}, u"ok", u"Confirm", 24,
                                                  0xFFFFFF),
          20, 20);
    auto off = place(platform::make<GuiButtonWithBackground>(rounded(180, 56, 0xB0B0B0, 0x8A8A8A), [] {}, u"off",
                                                             u"Disabled", 24, 0xF0F0F0),
                     230, 20);
    off->setEnable(false);
    place(platform::make<GuiButtonWithBackground>(rounded(180, 56, 0xFFFFFF, 0x1565C0), [] {}, u"stroke", u"Stroked",
                                                  24, 0x1565C0, u"", 0xBBDEFB, 6),
          20, 90);
    auto onToggle = place(platform::make<GuiOnOffButton>(rounded(84, 40, 0x43A047, 0x2E7D32),
                                                         rounded(84, 40, 0xE53935, 0xB71C1C), nullptr, nullptr, u"t1"),
                          230, 98);
    auto offToggle = place(platform::make<GuiOnOffButton>(rounded(84, 40, 0x43A047, 0x2E7D32),
                                                          rounded(84, 40, 0xE53935, 0xB71C1C), nullptr, nullptr, u"t2",
                                                          false),
                           326, 98);
    EXPECT_TRUE(onToggle->isOn());
    EXPECT_FALSE(offToggle->isOn());

    auto enabledBar = place(platform::make<GuiScrollBar>(410, 20, true, nullptr, u"hbar"), 20, 160);
    enabledBar->setCurrentPosition(30);
    auto disabledBar = place(platform::make<GuiScrollBar>(410, 20, true, nullptr, u"hbarOff"), 20, 192);
    disabledBar->setEnable(false);

    auto scroller = place(platform::make<GuiScroller>(360, 520, u"list"), 20, 240);
    scroller->setYSpacing(4);
    for (int i = 0; i < 40; ++i) scroller->submitItem(row(i));
    scroller->autoCreateScrollbar(18);
    scroller->build();
    scroller->scrollBar()->setCurrentPosition(50);
    // The jump's window catch-up carries the list a few pixels on.
    EXPECT_GE(scroller->relativePosition(), 50u);
    EXPECT_LE(scroller->relativePosition(), 52u);
    frames(2);

    const std::filesystem::path out = std::filesystem::path(TEST_BINARY_PATH).parent_path() / "controls-screenshots" /
                                      "controls.png";
    ASSERT_TRUE(screenshot(out.string())) << out;
    EXPECT_GT(std::filesystem::file_size(out), 1000u);

    // The toggles show their states' pictures; the enabled button's face is green.
    EXPECT_TRUE(testsupport::nearRgb(pixel(230 + 42, 98 + 20), 0x43A047, 12)) << std::hex << pixel(272, 118);
    EXPECT_TRUE(testsupport::nearRgb(pixel(326 + 42, 98 + 20), 0xE53935, 12)) << std::hex << pixel(368, 118);
    EXPECT_TRUE(testsupport::nearRgb(pixel(30, 48), 0x2E7D32, 12)) << std::hex << pixel(30, 48);
    // The list shows rows in its viewport and nothing below it.
    EXPECT_FALSE(testsupport::nearRgb(pixel(300, 240 + 260), 0xF4F4F0, 3));
    EXPECT_TRUE(testsupport::nearRgb(pixel(200, 240 + 530), 0xF4F4F0, 3));
    // The bar's thumb stands in the middle of its track, not at the top.
    const auto& bar = scroller->scrollBar();
    const int barX = static_cast<int>(20 + bar->x() + bar->width() / 2);
    const int thumbY = static_cast<int>(240 + bar->thumb()->y() + bar->thumb()->height() / 2);
    EXPECT_GT(bar->thumb()->y(), 150);
    EXPECT_LT(bar->thumb()->y(), 370 - bar->thumb()->height());
    EXPECT_FALSE(testsupport::nearRgb(pixel(barX, thumbY), pixel(barX, 240 + 40), 6)) << std::hex << pixel(barX, thumbY);
}

}  // namespace
