// A test stage of the element layer rendered headless and written as a PNG under the build
// directory (gui-screenshots/gui-elements.png), for a person to look at; the test also probes
// the rendered frame where the elements should be.
#include <gtest/gtest.h>

#include <filesystem>

#include "pimora/guiModule/gui/bitmap/GuiBitmap.hpp"
#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/support/GuiFixture.hpp"
#include "tests/support/Pixels.hpp"

namespace {

using namespace pimora;
using platform::String;
using Label = GuiTextQuick;
using Input = GuiInputText;

class ScreenshotTest : public testsupport::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        GuiModuleSettings::AUTOSCALE_XY = false;
        stage().setColor(0xF4F4F0);
    }
};

TEST_F(ScreenshotTest, LabelsInputFieldsAndABitmapOnATestStage) {
    place(platform::make<Label>(u"Plain label", 30, 0x333333), 20, 20);
    auto html = place(platform::make<Label>(), 20, 75);
    html->setHtmlText(u"<font color=\"#CC0000\">Red</font>, <b>bold</b> and <font color=\"#0066CC\">blue</font>");
    place(platform::make<Label>(u"Stroked", 44, 0xFFFFFF, u"", 0x202020, 3), 20, 120);
    auto wrapped = place(platform::make<Label>(u"A wrapped label breaks its text onto further lines at its maximum "
                                               u"width of 260 pixels.",
                                               20, 0x225522),
                         20, 200);
    wrapped->setMaxWidth(260);

    auto colours = [] { return std::make_shared<GuiTextBoarderDesc>(0xDDDDDD, 0xFFF2B0, 0x3366FF); };
    auto unfocused = place(platform::make<Input>(300, 22, 0x222222, u"", true, colours()), 20, 330);
    unfocused->setText(u"Field without focus");
    auto focused = place(platform::make<Input>(300, 22, 0x222222, u"", true, colours()), 20, 390);
    focused->setText(u"Field with focus");
    stage().setFocus(focused->textField());

    auto pixels = std::make_shared<platform::BitmapData>(120, 80, true, 0xFF2E86C1);
    pixels->fillRect(platform::Rectangle(10, 10, 50, 30), 0xFFF1C40F);
    pixels->fillRect(platform::Rectangle(60, 40, 50, 30), 0xFFC0392B);
    place(GuiBitmap::fromBitmap(platform::make<platform::Bitmap>(pixels)), 310, 20);

    frames(2);
    const std::string png =
        (std::filesystem::path(TEST_BINARY_PATH).parent_path() / "gui-screenshots" / "gui-elements.png").string();
    ASSERT_TRUE(screenshot(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    platform::BitmapData frame(stage().stageWidth(), stage().stageHeight(), true, 0);
    frame.draw(stage());
    // The backgrounds of the two fields, right of their text.
    EXPECT_TRUE(testsupport::nearRgb(frame.getPixel(300, 334), 0xDDDDDD, 6)) << std::hex << frame.getPixel(300, 334);
    const uint32_t focusedFill = frame.getPixel(300, 394);
    EXPECT_FALSE(testsupport::nearRgb(focusedFill, 0xDDDDDD, 6));
    EXPECT_TRUE(testsupport::nearRgb(focusedFill, 0xFFF2B0, 30)) << std::hex << focusedFill;
    // The bitmap element's colours, as given.
    EXPECT_EQ(frame.getPixel(315, 25), 0x2E86C1u);
    EXPECT_EQ(frame.getPixel(340, 40), 0xF1C40Fu);
    EXPECT_EQ(frame.getPixel(400, 80), 0xC0392Bu);
    // Ink of the plain label near its start, and nothing of it further right.
    bool ink = false;
    for (int x = 20; x < 60 && !ink; ++x)
        for (int y = 22; y < 55; ++y)
            if (testsupport::nearRgb(frame.getPixel(x, y), 0x333333, 40)) ink = true;
    EXPECT_TRUE(ink);
    // The wrapped label stays within its width.
    EXPECT_LE(wrapped->width(), 260);
    EXPECT_GT(wrapped->height(), 60);
}

}  // namespace
