// The input field: sizes, the stored text and redraws, the bordered geometry, focus-dependent
// backgrounds and the focus events passed on.
#include <gtest/gtest.h>

#include "pimora/guiModule/gui/text/GuiInputText.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/events/FocusEvent.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;
using Input = GuiInputText;

// The bordered field from bordered() is the common subject here: tests change it through setters,
// stage focus or typed input, then read the result from its text field or from rendered pixels.
// Its three colours differ strongly, so a pixel tells the plain fill, the focused fill and the
// outline apart.
class InputTextTest : public testsupport::GuiFixture {
protected:
    std::shared_ptr<Input> bordered(double width = 150, uint32_t size = 20) {
        auto desc = std::make_shared<GuiTextBoarderDesc>(0x20A040, 0xF0E010, 0x0000FF);
        return platform::make<Input>(width, size, 0x000000, u"", true, desc);
    }
    // The background's colour and alpha in its middle, drawn alone.
    static uint32_t backgroundPixel(const Input& input) {
        // The layer is drawn in its own coordinates onto a transparent bitmap, so neither the text
        // above it nor its place on the stage affects the pixel. For the 150 by 34 background the
        // sample is at (75, 17).
        const platform::Sprite& layer = *input.backgroundLayer();
        platform::BitmapData probe(400, 200, true, 0);
        probe.draw(const_cast<platform::Sprite&>(layer));
        return probe.getPixel32(int(layer.width() / 2), int(layer.height() / 2));
    }
    void type(Input& input, const String& text) {
        // Typed text goes to the stage's focus, so the focus must move first, and it stays on the
        // field afterwards. The parameter hides the fixture's input(), hence the explicit this.
        stage().setFocus(input.textField());
        this->input().textInput(text);
    }
};

TEST_F(InputTextTest, DefaultsAtAScaleOfOne) {
    auto field = platform::make<Input>();
    stage().addChild(field);
    const platform::TextField& f = *field->textField();
    EXPECT_EQ(f.width(), 150);
    EXPECT_EQ(f.height(), GuiModuleSettings::TEXT_SIZE + 5);
    EXPECT_EQ(field->wdt(), 150u);
    EXPECT_FALSE(f.multiline());
    EXPECT_TRUE(f.isInput());
    EXPECT_TRUE(f.selectable());
    EXPECT_FALSE(f.border());
    EXPECT_EQ(field->WIDTH_MARGIN, 0);
    EXPECT_EQ(field->backgroundLayer()->width(), 0);
    // A field made without a size reports NO_VALUE, although its font is drawn from TEXT_SIZE.
    EXPECT_EQ(field->size(), Input::NO_VALUE);
    EXPECT_EQ(*f.defaultTextFormat().size, GuiModuleSettings::TEXT_SIZE + 1);
    EXPECT_EQ(*f.defaultTextFormat().leftMargin, 1);
    // The background layer is the first child, the text layer the second.
    EXPECT_EQ(field->getChildAt(0), field->backgroundLayer());
    EXPECT_EQ(field->getChildAt(1), field->textLayer());
}

TEST_F(InputTextTest, RedrawsPutTheStoredTextBackButResizeHeightKeepsWhatIsShown) {
    auto field = platform::make<Input>();
    stage().addChild(field);
    field->setText(u"abc");
    // Typing changes only what the text field shows; the stored text is still "abc". That is why
    // the redraw in setMultiline drops the "d", while the "e" typed later survives
    // setResizeHeight, which does not restore the stored text.
    type(*field, u"d");
    EXPECT_EQ(field->text(), u"abcd");
    field->setMultiline(true);
    EXPECT_EQ(field->text(), u"abc");
    EXPECT_TRUE(field->textField()->multiline());
    EXPECT_TRUE(field->textField()->wordWrap());
    type(*field, u"e");
    field->setResizeHeight(300);
    EXPECT_EQ(field->text(), u"abce");
    EXPECT_EQ(field->resizeHeight(), 300);
}

TEST_F(InputTextTest, ABorderedFieldIsCentredInItsBackground) {
    auto field = bordered();
    const platform::TextField& f = *field->textField();
    EXPECT_EQ(field->backgroundLayer()->width(), 150);
    EXPECT_EQ(field->backgroundLayer()->height(), 34);  // 21 + 13
    // The side margins take 25 of the 150, and half of that gives x = 12.5. Vertically (34 - 25) /
    // 2 gives y = 4.5.
    EXPECT_EQ(f.width(), 125);
    EXPECT_EQ(f.height(), 25);
    EXPECT_EQ(f.x(), 12.5);
    EXPECT_EQ(f.y(), 4.5);
    EXPECT_EQ(field->RECTANGLE_FILLETE, 10);
    // A border height replaces the automatic one for both.
    auto tall = platform::make<Input>(150, 20, 0, u"", true, nullptr, u"", 60);
    EXPECT_EQ(tall->backgroundLayer()->height(), 60);
    EXPECT_EQ(tall->textField()->height(), 60);
}

TEST_F(InputTextTest, TheBackgroundFollowsTheFocusAndTheEventsArePassedOn) {
    auto field = bordered();
    stage().addChild(field);
    std::vector<String> heard;
    field->addEventListener(platform::FocusEvent::FOCUS_IN, [&](platform::Event& e) {
        // The text field inside is what receives the focus, so the target check keeps only events
        // the input sends in its own name. An alpha below 255 marks the focused fill, as the plain
        // one is opaque.
        if (e.target() == field.get()) heard.push_back((backgroundPixel(*field) >> 24) < 255 ? u"in:focused" : u"in:plain");
    });
    field->addEventListener(platform::FocusEvent::FOCUS_OUT, [&](platform::Event& e) {
        if (e.target() == field.get()) heard.push_back(u"out");
    });
    EXPECT_EQ(backgroundPixel(*field), 0xFF20A040u);
    stage().setFocus(field->textField());
    const uint32_t focused = backgroundPixel(*field);
    // The focused fill has an alpha of 0.9, about 229.5 of 255, so alpha and colour channels are
    // compared with a small tolerance for rounding.
    EXPECT_NEAR(double(focused >> 24), 0.9 * 255, 1);
    EXPECT_NEAR(double((focused >> 16) & 0xFF), 0xF0, 2);
    EXPECT_NEAR(double((focused >> 8) & 0xFF), 0xE0, 2);
    // The outline runs along the edge in the outline colour.
    {
        platform::BitmapData probe(200, 60, true, 0);
        probe.draw(*field->backgroundLayer());
        const uint32_t edge = probe.getPixel32(75, 0);
        // The focused fill has far more red (0xF0) than blue (0x10), so blue can exceed red at the
        // top edge only where the outline covers it.
        EXPECT_GT(edge & 0xFF, (edge >> 16) & 0xFF) << std::hex << edge;
    }
    stage().setFocus(nullptr);
    EXPECT_EQ(backgroundPixel(*field), 0xFF20A040u);
    // The handlers saw the background already redrawn.
    EXPECT_EQ(heard, (std::vector<String>{u"in:focused", u"out"}));
}

TEST_F(InputTextTest, ABackgroundColourShowsTheBackgroundAndWaitsForARedrawToCentre) {
    auto desc = std::make_shared<GuiTextBoarderDesc>();
    // The border flag is false, so the record is held but no background is drawn until a colour is
    // set.
    auto field = platform::make<Input>(150, 20, 0, u"", false, desc);
    ASSERT_EQ(field->backgroundLayer()->width(), 0);
    field->setBackgroundColor(0x123456);
    EXPECT_EQ(desc->regularBorderColor, 0x123456u);  // the shared record itself
    EXPECT_EQ(field->WIDTH_MARGIN, 25);
    // The background grows by the new margin, 150 + 25 = 175, while the text field stays at 0. The
    // next redraw moves it to (175 - 150) / 2 = 12.5.
    EXPECT_EQ(field->backgroundLayer()->width(), 175);
    EXPECT_EQ(field->textField()->x(), 0);
    EXPECT_EQ(backgroundPixel(*field), 0xFF123456u);
    field->setMultiline(false);  // any redraw
    EXPECT_EQ(field->textField()->x(), 12.5);
}

TEST_F(InputTextTest, SizeAndColourApplyWithoutARedraw) {
    initGui(0.5);
    auto field = platform::make<Input>(150, 40);
    // The constructor scales the size and adds one, 40 * 0.5 + 1 = 21, whereas setSize only
    // scales, 30 * 0.5 = 15. size() keeps reporting the constructor's 40.
    EXPECT_EQ(field->pixelSize(), 21u);
    field->setSize(30);
    EXPECT_EQ(field->pixelSize(), 15u);
    EXPECT_EQ(*field->textField()->defaultTextFormat().size, 15);
    EXPECT_EQ(field->size(), 40u);
    field->setText(u"colour me");
    field->setColor(0xFF0000);
    EXPECT_EQ(*field->textField()->getTextFormat(0, 9).color, 0xFF0000u);
    EXPECT_EQ(*field->textField()->defaultTextFormat().color, 0xFF0000u);
}

TEST_F(InputTextTest, WidthsAreDesignUnitsAndNeverNegative) {
    initGui(0.5);
    auto field = platform::make<Input>(150.9, 20, 0, u"", true);
    // At half scale 150.9 becomes 75 whole pixels, and the border margin takes 12 of them.
    EXPECT_EQ(field->wdt(), 75u - 12u);
    field->setWdt(300);
    EXPECT_EQ(field->wdt(), 150u - 12u);
    auto narrow = platform::make<Input>(20, 20, 0, u"", true);
    // Here 20 * 0.5 = 10 is less than the margin of 12. The width is unsigned, so the difference
    // has to stop at zero instead of wrapping round to a huge number.
    EXPECT_EQ(narrow->wdt(), 0u);
}

TEST_F(InputTextTest, ForcedFocusTakesTheStageFocusAndTheKeyboard) {
    auto field = bordered();
    stage().addChild(field);
    int ins = 0, outs = 0;
    field->addEventListener(platform::FocusEvent::FOCUS_IN, [&](platform::Event& e) { ins += e.target() == field.get(); });
    field->addEventListener(platform::FocusEvent::FOCUS_OUT, [&](platform::Event& e) { outs += e.target() == field.get(); });
    field->forceFocusIn();
    EXPECT_EQ(stage().focus(), field->textField());
    EXPECT_TRUE(input().softKeyboard().isOpen());
    EXPECT_EQ(ins, 1);
    field->clearforceFocusIn();
    // Clearing hands the focus to the stage itself, not to null as setFocus(nullptr) would be
    // expected to.
    EXPECT_EQ(stage().focus().get(), &stage());
    EXPECT_EQ(outs, 1);
}

TEST_F(InputTextTest, AfterDestroyThereIsNoField) {
    auto field = bordered();
    field->destroy();
    // textField() still answers after destroy(), with null. The calls below need the field and
    // report its absence as a TypeError.
    EXPECT_EQ(field->textField(), nullptr);
    EXPECT_EQ(field->numChildren(), 0);
    EXPECT_THROW(field->text(), platform::TypeError);
    EXPECT_THROW(field->setWdt(100), platform::TypeError);
    EXPECT_THROW(field->forceFocusIn(), platform::TypeError);
}

}  // namespace
