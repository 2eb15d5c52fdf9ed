#include <gtest/gtest.h>

#include "platform/display/BitmapData.hpp"
#include "platform/text/BidiTextField.hpp"
#include "platform/events/Keyboard.hpp"
#include "tests/text/TextFieldFixture.hpp"

namespace texttest {
namespace {

class TextFieldRender : public TextFieldFixture {
protected:
    // Pixels of a field drawn on white.
    std::unique_ptr<BitmapData> snapshot(TextField& f, int w, int h) {
        auto bd = std::make_unique<BitmapData>(w, h, false, 0xFFFFFFFF);
        bd->draw(f);
        return bd;
    }
    static int channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
    // How many pixels of a rectangle are close to a colour.
    static int count(const BitmapData& bd, const Rectangle& r, uint32_t rgb, int tolerance = 60) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
                uint32_t p = bd.getPixel(x, y);
                if (std::abs(channel(p, 16) - channel(rgb, 16)) <= tolerance &&
                    std::abs(channel(p, 8) - channel(rgb, 8)) <= tolerance &&
                    std::abs(channel(p, 0) - channel(rgb, 0)) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(TextFieldRender, ColouredRunsBackgroundAndBorderArePainted) {
    auto f = field("f", 0, 0, false);
    f->setAutoSize(u"left");
    f->setHtmlText(u"<font color=\"#FF0000\">RRRR</font><font color=\"#0000FF\">BBBB</font>");
    f->setBorder(true);
    f->setBorderColor(0x00FF00);
    auto bd = snapshot(*f, 200, 60);
    auto red = f->getCharBoundaries(1);
    auto blue = f->getCharBoundaries(6);
    ASSERT_TRUE(red && blue);
    EXPECT_GT(count(*bd, *red, 0xFF0000), 5);
    EXPECT_EQ(count(*bd, *red, 0x0000FF), 0);
    EXPECT_GT(count(*bd, *blue, 0x0000FF), 5);
    EXPECT_EQ(count(*bd, *blue, 0xFF0000), 0);
    EXPECT_EQ(bd->getPixel(0, 10), 0x00FF00u);  // the border's left edge
    EXPECT_EQ(bd->getPixel(static_cast<int>(f->width()) + 3, 10), 0xFFFFFFu);  // outside the box

    f->setBackground(true);
    f->setBackgroundColor(0x202020);
    bd = snapshot(*f, 200, 60);
    EXPECT_EQ(bd->getPixel(5, static_cast<int>(f->height()) - 2), 0x202020u);
}

// Marks on a text already laid out change only colours and links: the lines stay as they were
// laid out, and the new colours are drawn, several within one glyph run and under an underline.
TEST_F(TextFieldRender, MarksOnALaidOutTextAreDrawnWithoutLayingItOutAgain) {
    auto f = field("f", 0, 0, false);
    f->setWidth(300);
    f->setHeight(60);
    f->setMultiline(true);
    f->setHtmlText(u"<u>RRRRBBBB</u> plain\rsecond");
    auto bd = snapshot(*f, 300, 60);
    f->setHtmlText(u"<u><a href=\"event:one\"><font color=\"#FF0000\">RRRR</font></a>"
                   u"<a href=\"event:two\"><font color=\"#0000FF\">BBBB</font></a></u> plain\r"
                   u"sec<font color=\"#00C000\">on</font>d");
    bd = snapshot(*f, 300, 60);
    EXPECT_EQ(f->layout().lastRelaidParagraphs(), 0u);
    struct Expected {
        long index;
        uint32_t colour;
        uint32_t absent;
    };
    const Expected expected[] = {{1, 0xFF0000, 0x0000FF}, {6, 0x0000FF, 0xFF0000}, {10, 0x000000, 0xFF0000},
                                 {18, 0x00C000, 0x000000}};
    const double baseline = f->layout().line(0).ascent + 2;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        auto box = f->getCharBoundaries(e.index);
        ASSERT_TRUE(box);
        EXPECT_GT(count(*bd, *box, e.colour), 5);
        EXPECT_EQ(count(*bd, *box, e.absent), 0);
        if (e.index < 8) {  // the underline, in the mark's colour
            Rectangle below(box->x, baseline + 1, box->width, box->bottom() - baseline - 1);
            EXPECT_GT(count(*bd, below, e.colour), 2);
        }
    }
}

TEST_F(TextFieldRender, UnderlineSelectionAndCaret) {
    auto f = field("f", 0, 0);
    f->setWidth(200);
    f->setHeight(40);
    f->setHtmlText(u"<u>under</u> plain");
    auto u = f->getCharBoundaries(2);
    ASSERT_TRUE(u);
    auto bd = snapshot(*f, 200, 40);
    // The underline lies below the baseline; plain text there has nothing (no descender).
    const double baseline = f->layout().line(0).ascent + 2;
    Rectangle below(u->x, baseline + 1, u->width, u->bottom() - baseline - 1);
    EXPECT_GT(count(*bd, below, 0x000000), 2);
    auto p = f->getCharBoundaries(8);  // the "a" of "plain"
    Rectangle belowPlain(p->x, baseline + 1, p->width, p->bottom() - baseline - 1);
    EXPECT_EQ(count(*bd, belowPlain, 0x000000), 0);

    // The selection shows while focused: a black box with white text.
    f->setSelection(6, 11);
    bd = snapshot(*f, 200, 40);
    EXPECT_LT(count(*bd, *p, 0x000000, 10), p->width * p->height * 0.3);
    stage->setFocus(f);
    bd = snapshot(*f, 200, 40);
    EXPECT_GT(count(*bd, *p, 0x000000, 10), p->width * p->height * 0.5);

    // An input field shows its caret while focused and the selection is empty.
    f->setType(u"input");
    f->setSelection(0, 0);
    bd = snapshot(*f, 200, 40);
    Rectangle caret(1, 4, 2, 20);
    EXPECT_GT(count(*bd, caret, 0x000000), 10);
    stage->setFocus(nullptr);
    bd = snapshot(*f, 200, 40);
    EXPECT_EQ(count(*bd, Rectangle(0, 4, 2, 20), 0x000000), 0);
}

TEST_F(TextFieldRender, BidiFieldStartsRightToLeftParagraphsAtTheRight) {
    const char16_t* hebrew = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd";  // "hello world"
    auto plain = field("plain");
    auto bidi = field<BidiTextField>("bidi");
    for (TextField* f : std::initializer_list<TextField*>{plain.get(), bidi.get()}) {
        f->setWidth(300);
        f->setMultiline(true);
        f->setText(String(hebrew) + u"\rabc");
    }
    auto p0 = plain->getCharBoundaries(0);
    auto b0 = bidi->getCharBoundaries(0);
    ASSERT_TRUE(p0 && b0);
    // Logical character 0 is drawn rightmost in a right-to-left paragraph.
    auto b4 = bidi->getCharBoundaries(4);
    EXPECT_GT(b0->x, b4->x);
    EXPECT_GT(b0->x, 200);
    EXPECT_LT(p0->x, 100);
    // A left-to-right paragraph of the same field still starts at the left.
    auto latin = bidi->getCharBoundaries(10);
    EXPECT_LT(latin->x, 20);
    // Indices and lines stay logical.
    EXPECT_EQ(bidi->getLineIndexOfChar(3), 0);
    EXPECT_EQ(bidi->getLineIndexOfChar(10), 1);
    EXPECT_EQ(bidi->getCharIndexAtPoint(b0->x + b0->width / 2, b0->y + b0->height / 2), 0);
    // Right moves towards the start of a right-to-left paragraph (visually right).
    bidi->setType(u"input");
    stage->setFocus(bidi);
    bidi->setSelection(2, 2);
    input->keyDown(Keyboard::RIGHT);
    EXPECT_EQ(bidi->caretIndex(), 1);
}

}  // namespace
}  // namespace texttest
