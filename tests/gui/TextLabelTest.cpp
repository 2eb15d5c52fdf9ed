// The text label: sizes, the blank rule, redraw triggers, the stroke, wrapping, HTML, the
// locale's alternative text and the replaceable field.
#include <gtest/gtest.h>

#include <cmath>

#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/locale/LocaleManager.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/net/ScriptedTransport.hpp"
#include "platform/text/BidiTextField.hpp"
#include "tests/gui/GuiTestUtil.hpp"
#include "tests/support/GuiFixture.hpp"

namespace {

using namespace pimora;
using platform::String;
using Label = GuiTextQuick;

class TextLabelTest : public testsupport::GuiFixture {
protected:
    // Null unless the label has exactly one child and it is a bitmap, so a check on the result
    // also rules out a leftover child from an earlier draw.
    static platform::BitmapPtr shownBitmap(const Label& label) {
        if (label.numChildren() != 1) return nullptr;
        return std::dynamic_pointer_cast<platform::Bitmap>(label.getChildAt(0));
    }
    // The counterpart for labels drawn without caching, whose single child is the live text field.
    static std::shared_ptr<platform::TextField> shownField(const Label& label) {
        if (label.numChildren() != 1) return nullptr;
        return std::dynamic_pointer_cast<platform::TextField>(label.getChildAt(0));
    }
    // The colour of the most opaque pixel of what the label shows.
    static uint32_t inkColour(const Label& label) {
        // The most opaque pixel is used because glyph edges are only partly covered. A label
        // without a bitmap gives 0xFFFFFFFF, which cannot be mistaken for a colour since real
        // results have their top byte cleared.
        auto bmp = shownBitmap(label);
        if (!bmp || !bmp->bitmapData()) return 0xFFFFFFFF;
        const platform::BitmapData& d = *bmp->bitmapData();
        uint32_t best = 0, bestAlpha = 0;
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x) {
                // Pixels hold alpha in the top byte and the colour in the lower 24 bits. The
                // strict comparison keeps the first pixel found at the highest alpha.
                const uint32_t p = d.getPixel32(x, y);
                if ((p >> 24) > bestAlpha) {
                    bestAlpha = p >> 24;
                    best = p & 0xFFFFFF;
                }
            }
        return best;
    }
};

TEST_F(TextLabelTest, ADefaultLabelIsABlankBitmapInTheDefaultFont) {
    auto label = platform::make<Label>();
    // A label made without text holds a single space, not an empty string, and isBlank() tells
    // this mark from real content.
    EXPECT_EQ(label->text(), u" ");
    EXPECT_TRUE(label->isBlank());
    // size() still answers NO_VALUE because no size was given. The pixel size below comes from the
    // default text size, plus one.
    EXPECT_EQ(label->size(), Label::NO_VALUE);
    EXPECT_EQ(label->pixelSize(), GuiModuleSettings::TEXT_SIZE + 1);
    EXPECT_EQ(label->textFont(), GuiModuleSettings::TEXT_FONT);
    EXPECT_EQ(label->textColor(), GuiModuleSettings::TEXT_COLOR);
    ASSERT_NE(shownBitmap(*label), nullptr);
    EXPECT_GT(label->width(), 0);
    EXPECT_GT(label->height(), 0);
    EXPECT_EQ(label->m_textField, nullptr);  // dropped after a bitmap draw
    EXPECT_TRUE(label->cacheAsBitmap());
}

TEST_F(TextLabelTest, PixelSizesAreTheScaledDesignSizePlusOne) {
    initGui(0.5);
    struct Case {
        uint32_t design, pixels;
    };
    // The design size is scaled, truncated, then raised by one: 30 gives 15 + 1 = 16, and 25 gives
    // 12.5, then 12 + 1 = 13. NO_VALUE goes through the default size. For 1, the scaled size
    // truncates to 0 and the added one keeps it at 1.
    for (const Case& c : {Case{30, 16}, Case{25, 13}, Case{Label::NO_VALUE, 13}, Case{1, 1}}) {
        auto label = platform::make<Label>(u"Ag", c.design);
        EXPECT_EQ(label->pixelSize(), c.pixels) << c.design;
        // size() answers the design size as given, never the scaled one.
        EXPECT_EQ(label->size(), c.design);
    }
    auto label = platform::make<Label>(u"Ag");
    label->setTextSize(30);
    EXPECT_EQ(label->pixelSize(), 16u);
    EXPECT_EQ(label->size(), 30u);
}

TEST_F(TextLabelTest, TheTextIsDrawnInItsColourAndGrowsWithItsSize) {
    auto small = platform::make<Label>(u"HHH", 20, 0x2040C0);
    auto large = platform::make<Label>(u"HHH", 40, 0x2040C0);
    // Doubling the design size does not quite double the pixels because of the added one, so 1.6
    // leaves room for that and for rounding.
    EXPECT_GT(large->width(), small->width() * 1.6);
    EXPECT_GT(large->height(), small->height() * 1.6);
    const uint32_t ink = inkColour(*large);
    // Each channel of 0x2040C0 is compared on its own, with a tolerance of 2 for rounding when the
    // glyphs are blended.
    EXPECT_NEAR(double(ink >> 16), 0x20, 2);
    EXPECT_NEAR(double((ink >> 8) & 0xFF), 0x40, 2);
    EXPECT_NEAR(double(ink & 0xFF), 0xC0, 2);
}

TEST_F(TextLabelTest, AnEmptyLabelWithoutCachingShowsAnEmptyField) {
    auto label = platform::make<Label>(u"", Label::NO_VALUE, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    EXPECT_EQ(label->text(), u"");
    EXPECT_FALSE(label->isBlank());
    auto field = shownField(*label);
    ASSERT_NE(field, nullptr);
    // The child on show is the label's own field. No bitmap took its place, so the field is not
    // dropped here as it is after a cached draw.
    EXPECT_EQ(field, label->m_textField);
    EXPECT_EQ(field->text(), u"");
}

TEST_F(TextLabelTest, TheBlankMarkSurvivesRedrawsUntilTheLabelGetsContent) {
    auto label = platform::make<Label>();
    // The redraw must not take the space for content, or the label would stop being blank.
    label->setBold(true);  // a redraw of a blank label
    EXPECT_EQ(label->text(), u" ");
    EXPECT_TRUE(label->isBlank());
    // The first append replaces the blank mark, so the text is "abc" without a leading space. The
    // next one joins on as usual.
    label->appendText(u"abc");
    EXPECT_EQ(label->text(), u"abc");
    EXPECT_FALSE(label->isBlank());
    label->appendText(u"d");
    EXPECT_EQ(label->text(), u"abcd");
    // Emptied again: blank again, and appending starts afresh.
    label->setText(u"");
    EXPECT_TRUE(label->isBlank());
    label->appendText(u"x");
    EXPECT_EQ(label->text(), u"x");
}

TEST_F(TextLabelTest, OnlyRealChangesRedraw) {
    auto label = platform::make<Label>(u"same", 20);
    // The bitmap's identity is the evidence: a redraw puts a new Bitmap in the label. Holding the
    // old one here also keeps its address from being reused, so equal pointers do mean that
    // nothing was redrawn.
    auto before = shownBitmap(*label);
    label->setTextSize(20);
    EXPECT_EQ(shownBitmap(*label), before);
    // Caching is on already, so this sets the value the label has. Hiding and showing, below,
    // touch only visibility.
    label->setBitmapCaching(true);
    EXPECT_EQ(shownBitmap(*label), before);
    label->hide();
    label->show();
    EXPECT_EQ(shownBitmap(*label), before);
    EXPECT_TRUE(label->visible());
    label->setTextColor(0xFF0000);
    EXPECT_NE(shownBitmap(*label), before);
}

TEST_F(TextLabelTest, AnIllegalAlignmentRaisesAndDrawsNothing) {
    auto label = platform::make<Label>(u"text");
    auto before = shownBitmap(*label);
    try {
        label->setTextAlignment(u"middle");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        guitest::expectLoggerMessage(e.message, u"Value 'middle' illegal for textAlignment", u"GuiTextQuick");
    }
    // The value is checked before it is stored: after the error the old alignment is still in
    // place and the same bitmap is on show.
    EXPECT_EQ(label->textAlignment(), Label::ALIGN_LEFT);
    EXPECT_EQ(shownBitmap(*label), before);
    label->setTextAlignment(Label::ALIGN_RIGHT);
    EXPECT_EQ(label->textAlignment(), u"right");
}

TEST_F(TextLabelTest, AStrokeRendersATrimmedGlowWhateverTheCachingAndKeepsTheField) {
    // Stroke colour 0 and thickness 0: a black glow of size 1, as a trimmed bitmap.
    for (bool caching : {true, false}) {
        auto label = platform::make<Label>(u"Glow", 30, 0xFFFFFF, u"", 0x000000, 0, u"", caching);
        auto bmp = shownBitmap(*label);
        ASSERT_NE(bmp, nullptr) << caching;
        EXPECT_EQ(bmp->pixelSnapping(), u"always");  // the trimmed form
        ASSERT_NE(label->m_textField, nullptr);
        // The kept field carries no filter, so the glow exists only in the bitmap.
        EXPECT_TRUE(label->m_textField->filters().empty());
    }
    // A wider glow shows: white letters in a black glow have dark visible pixels.
    auto label = platform::make<Label>(u"Glow", 30, 0xFFFFFF, u"", 0x000000, 3);
    // The reference stays usable because the label holds the bitmap as its child. A redraw of the
    // label would replace that bitmap.
    const platform::BitmapData& d = *shownBitmap(*label)->bitmapData();
    int dark = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const uint32_t p = d.getPixel32(x, y);
            // White letters and a black glow have equal channels, so testing red alone is enough.
            // The alpha test leaves out the faint outer rim of the glow.
            if ((p >> 24) > 0x40 && ((p >> 16) & 0xFF) < 0x40) ++dark;
        }
    EXPECT_GT(dark, 20);
    auto plain = platform::make<Label>(u"Glow", 30, 0xFFFFFF);
    EXPECT_GT(label->width(), plain->width());
}

TEST_F(TextLabelTest, TheThicknessSetterGivesTheGlowSizeItself) {
    // Constructed with thickness 6: glow size 7.
    auto reference = platform::make<Label>(u"Size", 30, 0xFFFFFF, u"", 0x000000, 6);
    auto label = platform::make<Label>(u"Size", 30, 0xFFFFFF, u"", 0x000000, 1);
    EXPECT_LT(label->width(), reference->width());
    // The constructor adds one to its thickness but the setter does not, so 7 here matches the
    // reference built with 6.
    label->setStrokeThickness(7);
    EXPECT_EQ(label->width(), reference->width());
    EXPECT_EQ(label->height(), reference->height());
    // Switching the stroke off goes back to the cached bitmap and drops the field.
    label->setStrokeColor(Label::NO_VALUE);
    // NO_VALUE is what switches a stroke off. Colour 0 would be a black stroke, as in the
    // construction above.
    EXPECT_EQ(label->m_textField, nullptr);
    EXPECT_EQ(shownBitmap(*label)->pixelSnapping(), u"auto");
}

TEST_F(TextLabelTest, HtmlTextGivesWayToPlainText) {
    auto label = platform::make<Label>(u"plain", Label::NO_VALUE, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    label->setHtmlText(u"<b>bold</b> words");
    // The label keeps the markup as given, while the field holds the text with the tags taken out.
    EXPECT_EQ(*label->htmlText(), u"<b>bold</b> words");
    EXPECT_EQ(shownField(*label)->text(), u"bold words");
    label->setText(u"again");
    // Setting plain text clears the stored markup altogether: the optional is empty, not an empty
    // string.
    EXPECT_FALSE(label->htmlText().has_value());
    EXPECT_EQ(shownField(*label)->text(), u"again");
}

TEST_F(TextLabelTest, AMaximumWidthWrapsAndNaNPutsTheTextOnOneLine) {
    const String longText = u"a label with enough words to need several lines at this width";
    auto label = platform::make<Label>(longText, 20);
    const double oneLineWidth = label->width();
    const double oneLineHeight = label->height();
    // The text has to be wider than the limit set next, otherwise nothing would wrap and the
    // checks after it would prove nothing.
    ASSERT_GT(oneLineWidth, 200);
    label->setMaxWidth(200);
    EXPECT_LE(label->width(), 200);
    EXPECT_GT(label->height(), oneLineHeight * 2);
    label->setMaxWidth(NAN);
    // NaN means no limit. Exact equality with the first measurements shows that nothing of the
    // wrapped layout remains.
    EXPECT_EQ(label->width(), oneLineWidth);
    EXPECT_EQ(label->height(), oneLineHeight);
}

TEST_F(TextLabelTest, ACallersFieldIsRenderedByTheNextDraw) {
    auto label = platform::make<Label>(u"", Label::NO_VALUE, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    auto bidi = platform::make<platform::BidiTextField>();
    // Assigning the field draws nothing by itself. The HTML set next causes the draw that uses it,
    // and the label must show this very object, not one of its own.
    label->m_textField = bidi;
    label->setHtmlText(u"<font color=\"#FF0000\">\u05E9\u05DC\u05D5\u05DD</font>");
    EXPECT_EQ(shownField(*label), bidi);
    EXPECT_EQ(bidi->text(), u"\u05E9\u05DC\u05D5\u05DD");
}

TEST_F(TextLabelTest, ACallersFormatReplacesTheLabelsOwnAndTakesItsBoldFlag) {
    auto label = platform::make<Label>(u"formatted", 20, 0x00FF00, u"", Label::NO_VALUE, 1, u"", false);
    auto format = std::make_shared<platform::TextFormat>(std::optional<String>(u"Scada"), 40.0, 0x0000FFu);
    // Bold is set before the format is handed over, so that the flag has to travel from the label
    // into the format.
    label->setBold(true);
    label->setTextFormat(format);
    // The label writes its bold flag into the caller's own object, so a format shared between
    // labels changes for each of them.
    EXPECT_EQ(format->bold, true);
    auto field = shownField(*label);
    ASSERT_NE(field, nullptr);
    // The format's 40 is used as it is, neither scaled nor raised by one, and its colour wins over
    // the label's green.
    EXPECT_EQ(*field->defaultTextFormat().size, 40);
    EXPECT_EQ(*field->defaultTextFormat().color, 0x0000FFu);
    label->setTextFormat(nullptr);
    // Without a caller's format the label returns to its own: 20 + 1 = 21.
    EXPECT_EQ(*shownField(*label)->defaultTextFormat().size, 21);
}

TEST_F(TextLabelTest, DestroyLeavesNoChildrenAndNoField) {
    // A stroke keeps the field even when a bitmap is shown, so destroy() has both a child and a
    // field to let go of. The assertion below makes sure of that starting point.
    auto label = platform::make<Label>(u"gone", 20, Label::NO_VALUE, u"", 0);
    ASSERT_NE(label->m_textField, nullptr);
    label->destroy();
    EXPECT_EQ(label->numChildren(), 0);
    EXPECT_EQ(label->m_textField, nullptr);
}

class LabelLocaleTest : public TextLabelTest {
protected:
    // The reply is scripted before the locale is registered, since registering asks for that
    // address. The loop then runs until the callback reports the table loaded, and only then is
    // the locale made current. A failed assertion in here ends this helper, not the test that
    // called it.
    void loadTable(const std::string& xml) {
        auto& transport = platform::ScriptedTransport::instance();
        transport.script("http://locale.test/fr.xml", platform::ScriptedReply::text(xml));
        bool done = false;
        LocaleManager::Instance().register_(u"http://locale.test/fr.xml", u"fr", [&] { done = true; });
        ASSERT_TRUE(rt().runUntil([&] { return done; }));
        LocaleManager::Instance().setCurrentLocale(String(u"fr"));
    }
};

TEST_F(LabelLocaleTest, TheLocalesTextIsShownWhileTheLabelKeepsItsOwn) {
    loadTable(R"(<locale><strings leftToRight="true">
        <s key="Hello" value="Bonjour"/><s key="Empty" value=""/></strings></locale>)");
    // Reads the live field, so it works only for labels built with caching off. For a bitmap label
    // shownField() is null and must not be followed.
    auto field = [](const Label& l) { return shownField(l)->text(); };
    auto translated = platform::make<Label>(u"Hello", 20, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    EXPECT_EQ(field(*translated), u"Bonjour");
    // Only the display is translated. text() still answers the original string, which is what
    // serves as the key into the table.
    EXPECT_EQ(translated->text(), u"Hello");
    auto missing = platform::make<Label>(u"Other", 20, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    EXPECT_EQ(field(*missing), u"Other");
    auto empty = platform::make<Label>(u"Empty", 20, Label::NO_VALUE, u"", Label::NO_VALUE, 1, u"", false);
    // An entry with an empty value counts like a missing one: the label falls back to its own text
    // and does not go blank.
    EXPECT_EQ(field(*empty), u"Empty");
    // With the switch off the label shows its own text.
    LocaleManager::Instance().setEnable(false);
    // The same text is set again after the switch, and the field then shows it in place of the
    // translation.
    translated->setText(u"Hello");
    EXPECT_EQ(field(*translated), u"Hello");
}

}  // namespace
