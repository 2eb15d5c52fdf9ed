/*
 * Tests a text input laid over a headless host's stage: how it appears in composed frames and in
 * its bitmap snapshot, which settings it refuses, and how it shares the keyboard and presses with
 * the tree beneath. SetUp builds the same scene for each test, a blue stage of 300x200 with red
 * text in a view port of 200x80 at (20, 30), so red pixels come from the overlay and blue ones
 * from the tree. Input goes in through the host, and results are read from pixels, properties and
 * recorded events. The overlay is attached to the host's stage, so it is destroyed before the
 * host.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/core/Error.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Keyboard.hpp"
#include "platform/hosts/HeadlessHost.hpp"
#include "platform/display/OverlayLayer.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/TextInputOverlay.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

using namespace platform;

// A headless host of 300x200 whose whole stage is covered by a blue sprite, and an overlay
// in red "Scada" 24 on it.
class TextInputOverlayTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        HostOptions o;
        o.headless = true;
        o.width = 300;
        o.height = 200;
        host = std::make_unique<HeadlessHost>(o);
        cover = make<Sprite>();
        cover->setName(u"cover");
        cover->graphics().beginFill(0x0000FF);
        cover->graphics().drawRect(0, 0, 300, 200);
        cover->graphics().endFill();
        host->stage().addChild(cover);
        overlay = std::make_unique<TextInputOverlay>(true);
        overlay->setViewPort(Rectangle(20, 30, 200, 80));
        overlay->setColor(0xFF0000);
        overlay->setFontFamily(u"Scada");
        overlay->setFontSize(24);
        overlay->setText(u"Overlay text");
        // Attached last, so the overlay reaches the stage with its view port, font and text
        // already set.
        overlay->setStage(host->stagePtr());
    }
    void TearDown() override {
        // The overlay goes first, while the host whose stage it was attached to still exists.
        overlay.reset();
        host.reset();
        RuntimeFixture::TearDown();
    }
    // Reads one pixel as 0xRRGGBB. The flush finishes pending drawing before the memory is read.
    // The stride counts bytes and may include padding, so it is applied before the cast to 32-bit
    // pixels. The mask drops the top byte, so alpha never takes part in a comparison.
    static uint32_t pixel(cairo_surface_t* s, int x, int y) {
        cairo_surface_flush(s);
        const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    // Glyph edges blend red with the blue beneath, so only clearly red pixels count: 0xFF0000
    // passes, while an even blend such as 0x800080 fails, its red of 128 not being above 180.
    static bool reddish(uint32_t rgb) { return ((rgb >> 16) & 0xFF) > 180 && (rgb & 0xFF) < 80; }

    std::unique_ptr<HeadlessHost> host;
    SpritePtr cover;
    std::unique_ptr<TextInputOverlay> overlay;
};

TEST_F(TextInputOverlayTest, DrawsAboveTheTreeAndItsSnapshotMatches) {
    // Something added to the tree later still lies beneath the overlay.
    auto top = make<Sprite>();
    top->graphics().beginFill(0x0000FF);
    top->graphics().drawRect(0, 0, 300, 200);
    top->graphics().endFill();
    host->stage().addChild(top);

    cairo_surface_t* frame = host->composeFrame();
    ASSERT_NE(frame, nullptr);
    int red = 0;
    for (int y = 30; y < 110; ++y)
        for (int x = 20; x < 220; ++x) red += reddish(pixel(frame, x, y));
    EXPECT_GT(red, 100);
    // Both points lie outside the view port, one above and left of it, one below and right, so
    // they must show plain blue.
    EXPECT_EQ(pixel(frame, 10, 10), 0x0000FFu);
    EXPECT_EQ(pixel(frame, 250, 150), 0x0000FFu);

    // The snapshot, laid over the same blue, gives the same pixels.
    BitmapData snap(200, 80, true, 0);
    overlay->drawViewPortToBitmapData(snap);
    int compared = 0, off = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 200; ++x) {
            uint32_t argb = snap.getPixel32(x, y);
            // Lays the snapshot's colour over blue with its own alpha: colour * a + under * (1 -
            // a). For 0x80FF0000, a is 128/255, which gives red 128 and blue 127, so 0x80007F is
            // expected.
            double a = (argb >> 24) / 255.0;
            auto over = [&](int shift, int under) {
                return static_cast<int>(std::lround(((argb >> shift) & 0xFF) * a + under * (1 - a)));
            };
            uint32_t expect = (over(16, 0) << 16) | (over(8, 0) << 8) | over(0, 255);
            uint32_t got = pixel(frame, 20 + x, 30 + y);
            for (int shift : {16, 8, 0}) {
                // Rounding to 8 bits may shift a channel slightly, so a difference of up to 3
                // passes. The break counts a pixel once, however many of its channels are off.
                if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((expect >> shift) & 0xFF)) > 3) {
                    ++off;
                    break;
                }
            }
            ++compared;
        }
    }
    EXPECT_EQ(off, 0) << "of " << compared;

    // Hidden, the view port shows the tree; the snapshot still holds the text.
    overlay->setVisible(false);
    frame = host->composeFrame();
    int stillRed = 0;
    for (int y = 30; y < 110; ++y)
        for (int x = 20; x < 220; ++x) stillRed += reddish(pixel(frame, x, y));
    EXPECT_EQ(stillRed, 0);
    BitmapData again(200, 80, true, 0);
    overlay->drawViewPortToBitmapData(again);
    // With the last argument false, this is the box around the pixels whose alpha is not 0, so it
    // is empty only if nothing was drawn.
    EXPECT_EQ(again.getColorBoundsRect(0xFF000000, 0, false).isEmpty(), false);
}

TEST_F(TextInputOverlayTest, SnapshotFailures) {
    BitmapData wrong(100, 80);
    // The bitmap must have the size of the view port, 200x80; this one is too narrow.
    EXPECT_THROW(overlay->drawViewPortToBitmapData(wrong), ArgumentError);
    overlay->setStage(nullptr);
    BitmapData right(200, 80);
    EXPECT_THROW(overlay->drawViewPortToBitmapData(right), IllegalOperationError);
    // Back on the stage first, so that the next failure comes from dispose() and not from the
    // missing stage.
    overlay->setStage(host->stagePtr());
    overlay->dispose();
    EXPECT_THROW(overlay->drawViewPortToBitmapData(right), IllegalOperationError);
    EXPECT_THROW(overlay->setText(u"x"), IllegalOperationError);
    // On a live overlay this negative width is a RangeError, as SettingsAreRecorded checks; once
    // disposed, that state is reported instead.
    EXPECT_THROW(overlay->setViewPort(Rectangle(0, 0, -1, 5)), IllegalOperationError);
}

TEST_F(TextInputOverlayTest, SettingsAreRecorded) {
    TextInputOverlay o;
    EXPECT_FALSE(o.multiline());
    EXPECT_EQ(o.autoCapitalize(), u"none");
    EXPECT_EQ(o.returnKeyLabel(), u"default");
    o.setAutoCorrect(true);
    o.setAutoCapitalize(u"sentence");
    o.setReturnKeyLabel(u"search");
    EXPECT_TRUE(o.autoCorrect());
    EXPECT_EQ(o.autoCapitalize(), u"sentence");
    EXPECT_EQ(o.returnKeyLabel(), u"search");
    EXPECT_THROW(o.setAutoCapitalize(u"shout"), ArgumentError);
    EXPECT_THROW(o.setReturnKeyLabel(u"enter"), ArgumentError);
    EXPECT_THROW(o.setViewPort(Rectangle(0, 0, -1, 5)), RangeError);
    // The refused rectangle leaves the view port as it was, with its initial width of 0.
    EXPECT_EQ(o.viewPort().width, 0);
    EXPECT_THROW(o.assignFocus(), IllegalOperationError);  // not on a stage
    EXPECT_EQ(overlay->fontFamily(), u"Scada");
    EXPECT_EQ(overlay->fontSize(), 24);
    EXPECT_EQ(overlay->color(), 0xFF0000u);
}

TEST_F(TextInputOverlayTest, FocusTypingAndPresses) {
    // Collects the event types in the order they arrive, to be compared as one sequence after the
    // focus has left.
    std::vector<std::string> heard;
    for (const char16_t* type : {u"focusIn", u"focusOut", u"change"})
        overlay->addEventListener(type, [&heard](Event& e) { heard.push_back(toUtf8(e.type())); });
    int coverPresses = 0;
    cover->addEventListener(u"mouseDown", [&](Event&) { ++coverPresses; });

    // A press inside takes the keyboard and never reaches the tree beneath.
    host->input().tap(200, 50);
    EXPECT_TRUE(overlay->hasFocus());
    EXPECT_EQ(coverPresses, 0);
    EXPECT_FALSE(host->input().escapeIsBack());
    EXPECT_EQ(overlay->selectionActiveIndex(), 12);  // right of the text: its end

    host->input().textInput(u"!");
    host->input().keyDown(Keyboard::ENTER);
    host->input().textInput(u"two");
    EXPECT_EQ(overlay->text(), u"Overlay text!\ntwo");
    host->input().keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(overlay->text(), u"Overlay text!\ntw");

    // A press outside gives the keyboard back and reaches the tree.
    host->input().tap(280, 180);
    EXPECT_FALSE(overlay->hasFocus());
    EXPECT_EQ(coverPresses, 1);
    host->input().textInput(u"lost");
    EXPECT_EQ(overlay->text(), u"Overlay text!\ntw");
    // The four changes are "!", Enter, "two" and Backspace: text entered in one call counts as one
    // change whatever its length, and "lost", typed after the focus left, adds none.
    EXPECT_EQ(heard, (std::vector<std::string>{"focusIn", "change", "change", "change", "change", "focusOut"}));

    // Not editable: typing does nothing; hidden: presses go through.
    overlay->assignFocus();
    overlay->setEditable(false);
    host->input().textInput(u"x");
    EXPECT_EQ(overlay->text(), u"Overlay text!\ntw");
    overlay->setVisible(false);
    // Hiding a focused overlay also takes its focus away.
    EXPECT_FALSE(overlay->hasFocus());
    host->input().tap(200, 50);
    // The same point that the visible overlay kept for itself now reaches the cover, so the count
    // goes from 1 to 2.
    EXPECT_EQ(coverPresses, 2);
}

}  // namespace
