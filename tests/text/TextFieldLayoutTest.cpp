#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "tests/text/TextFieldFixture.hpp"

namespace texttest {
namespace {

class TextFieldLayout : public TextFieldFixture {};

TEST_F(TextFieldLayout, AutoSizeFollowsTheText) {
    const char16_t* text = u"Some words to measure, long enough to wrap";
    auto probe = field("probe");
    probe->setText(text);
    const double tw = probe->textWidth();
    const double th = probe->textHeight();
    ASSERT_GT(tw, 200);
    ASSERT_GT(th, 20);

    struct Case {
        const char16_t* autoSize;
        bool wordWrap;
        double width, height, x;
    } cases[] = {
        {u"none", false, 100, 100, 50},
        {u"left", false, tw + 4, th + 4, 50},
        {u"center", false, tw + 4, th + 4, 50 + (100 - (tw + 4)) / 2},
        {u"right", false, tw + 4, th + 4, 50 + 100 - (tw + 4)},
    };
    for (const Case& c : cases) {
        auto f = field("f", 50, 10);
        f->setAutoSize(c.autoSize);
        f->setText(text);
        EXPECT_NEAR(f->width(), c.width, 0.01) << toUtf8(c.autoSize);
        EXPECT_NEAR(f->height(), c.height, 0.01) << toUtf8(c.autoSize);
        EXPECT_NEAR(f->x(), c.x, 0.01) << toUtf8(c.autoSize);
        EXPECT_EQ(f->numLines(), 1);
    }

    // With wordWrap the width stays and the height takes every line.
    auto wrapped = field("wrapped", 50, 10);
    wrapped->setWordWrap(true);
    wrapped->setAutoSize(u"left");
    wrapped->setWidth(120);
    wrapped->setText(text);
    EXPECT_NEAR(wrapped->width(), 120, 0.01);
    EXPECT_GT(wrapped->numLines(), 2);
    EXPECT_NEAR(wrapped->height(), wrapped->textHeight() + 4, 0.01);
    EXPECT_LE(wrapped->textWidth(), 116.5);
    EXPECT_NEAR(wrapped->x(), 50, 0.01);

    // An empty auto-sized field keeps only its gutters; bounds are the box.
    auto empty = field("empty");
    empty->setAutoSize(u"left");
    EXPECT_NEAR(empty->width(), 4, 0.01);
    EXPECT_NEAR(empty->height(), 4, 0.01);
    EXPECT_EQ(empty->numLines(), 1);
    Rectangle b = wrapped->getBounds(stage.get());
    EXPECT_NEAR(b.x, 50, 0.01);
    EXPECT_NEAR(b.width, 120, 0.01);

    EXPECT_THROW(empty->setAutoSize(u"top"), ArgumentError);
}

TEST_F(TextFieldLayout, ScaledFieldsResizeTheirBox) {
    auto f = field("f");
    f->setScaleX(2);
    f->setWidth(300);
    EXPECT_NEAR(f->width(), 300, 0.01);
    EXPECT_DOUBLE_EQ(f->scaleX(), 2);
    f->setText(u"abc");
    EXPECT_NEAR(f->getBounds(stage.get()).width, 300, 0.01);
}

TEST_F(TextFieldLayout, ScrollPositionsAfterAppendingLines) {
    auto f = field("log");
    f->setMultiline(true);
    f->setHeight(100);
    f->setText(u"line 1");
    const double lineHeight = f->textHeight();
    const int fit = static_cast<int>((100 - 4) / lineHeight);
    ASSERT_GE(fit, 2);
    EXPECT_EQ(f->maxScrollV(), 1);
    EXPECT_EQ(f->bottomScrollV(), 1);

    listen(*f, {u"scroll"});
    for (int i = 2; i <= 10; ++i) f->appendText(u"\nline " + fromUtf8(std::to_string(i)));
    EXPECT_EQ(f->numLines(), 10);
    EXPECT_EQ(f->text().find(u'\n'), String::npos);  // breaks read back as "\r"
    EXPECT_EQ(f->scrollV(), 1);  // appending does not scroll
    EXPECT_EQ(f->bottomScrollV(), fit);
    EXPECT_EQ(f->maxScrollV(), 10 - fit + 1);
    EXPECT_EQ(log(), "");

    f->setScrollV(1000);
    EXPECT_EQ(f->scrollV(), f->maxScrollV());
    EXPECT_EQ(f->bottomScrollV(), 10);
    EXPECT_EQ(log(), "log:scroll");
    f->setScrollV(f->maxScrollV());  // no change: no event
    EXPECT_EQ(log(), "log:scroll");
    f->setScrollV(-3);
    EXPECT_EQ(f->scrollV(), 1);

    // Text getting shorter pulls the position back in range.
    f->setScrollV(5);
    f->setText(u"one\rtwo");
    EXPECT_EQ(f->scrollV(), 1);
    EXPECT_EQ(f->maxScrollV(), 1);

    // The wheel scrolls by its delta in lines (up is positive).
    f->setText(u"1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12");
    input->wheel(10, 10, -1);
    EXPECT_EQ(f->scrollV(), 4);
    input->wheel(10, 10, 1);
    EXPECT_EQ(f->scrollV(), 1);
}

TEST_F(TextFieldLayout, HorizontalScrollOfALongSingleLine) {
    auto f = field("f");
    f->setWidth(60);
    f->setText(u"a rather long line that does not fit");
    EXPECT_GT(f->maxScrollH(), 100);
    f->setScrollH(1e9);
    EXPECT_EQ(f->scrollH(), f->maxScrollH());
    f->setWordWrap(true);
    EXPECT_EQ(f->maxScrollH(), 0);
    EXPECT_EQ(f->scrollH(), 0);
}

struct IndexCase {
    const char* name;
    const char16_t* text;
};

class TextFieldIndices : public TextFieldFixture, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(TextFieldIndices, IndicesAreUtf16CodeUnits) {
    const String text = GetParam().text;
    auto f = field("f");
    f->setWidth(150);
    f->setWordWrap(true);
    f->setMultiline(true);
    f->setHeight(600);
    f->setText(text);
    ASSERT_EQ(f->length(), static_cast<long>(text.size()));

    // Lines cover the text in order, and every character's line matches its offsets.
    long next = 0;
    for (long line = 0; line < f->numLines(); ++line) {
        EXPECT_EQ(f->getLineOffset(line), next);
        EXPECT_EQ(f->getLineText(line), text.substr(next, f->getLineLength(line)));
        for (long i = next; i < next + f->getLineLength(line); ++i) EXPECT_EQ(f->getLineIndexOfChar(i), line) << i;
        next += f->getLineLength(line);
    }
    EXPECT_EQ(next, f->length());
    EXPECT_EQ(f->getLineIndexOfChar(f->length()), -1);
    EXPECT_EQ(f->getLineIndexOfChar(-1), -1);
    EXPECT_THROW(f->getLineOffset(f->numLines()), RangeError);
    EXPECT_THROW(f->getLineText(-1), RangeError);

    // The character at the middle of each character's box is that character (the first unit
    // of a surrogate pair), and the line at that point is its line.
    for (long i = 0; i < f->length(); ++i) {
        if (text[i] == u'\r') continue;
        auto box = f->getCharBoundaries(i);
        ASSERT_TRUE(box.has_value()) << i;
        if (box->width == 0) {  // white space where a line wraps, or a mark set on its base
            EXPECT_TRUE(text[i] == u' ' || (text[i] >= 0x300 && text[i] <= 0x36F)) << i;
            continue;
        }
        const double cx = box->x + box->width / 2, cy = box->y + box->height / 2;
        const long hit = f->getCharIndexAtPoint(cx, cy);
        if (hit != i) {
            // A later unit of one cluster (a surrogate pair, a combining mark, a skin-tone
            // modifier) gives the cluster's first character, whose box it shares.
            EXPECT_LT(hit, i) << i;
            EXPECT_GE(hit, 0) << i;
            auto first = f->getCharBoundaries(hit);
            ASSERT_TRUE(first.has_value());
            EXPECT_NEAR(first->x, box->x, 0.01) << i;
            EXPECT_NEAR(first->width, box->width, 0.01) << i;
        }
        EXPECT_EQ(f->getLineIndexAtPoint(cx, cy), f->getLineIndexOfChar(i)) << i;
    }
    EXPECT_EQ(f->getCharIndexAtPoint(-1, 5), -1);
    EXPECT_EQ(f->getCharIndexAtPoint(5, 599), -1);

    // Selection keeps the indices it was given.
    f->setSelection(1, f->length() - 1);
    EXPECT_EQ(f->selectionBeginIndex(), 1);
    EXPECT_EQ(f->selectionEndIndex(), f->length() - 1);
    EXPECT_EQ(f->caretIndex(), f->length() - 1);
    f->setSelection(-5, 1000);
    EXPECT_EQ(f->selectionBeginIndex(), 0);
    EXPECT_EQ(f->selectionEndIndex(), f->length());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TextFieldIndices,
    ::testing::Values(IndexCase{"ascii", u"The quick brown fox jumps over the lazy dog\rSecond paragraph"},
                      IndexCase{"accented", u"Cr\u00e8me br\u00fbl\u00e9e, na\u00efve caf\u00e9 et d\u00e9j\u00e0 vu"},
                      IndexCase{"combining", u"e\u0301le\u0300ve a\u0308nd mo\u0308re words"},
                      IndexCase{"cjk", u"\u6587\u5b57\u3092\u6e2c\u308b\u3002\u4e2d\u6587\u6587\u672c\u5f88\u957f\u5f88\u957f\u5f88\u957f"},
                      IndexCase{"emoji", u"ok \U0001F600 then \U0001F44D\U0001F3FD and \U0001F600\U0001F600\U0001F600 end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFieldLayout, TextHtmlTextAndFormats) {
    auto f = field("f");
    f->setText(u"a\nb\r\nc");
    EXPECT_EQ(f->text(), u"a\rb\rc");
    EXPECT_EQ(f->numLines(), 3);

    f->setHtmlText(u"<p>Hi <b>there</b></p><p><font color=\"#7af00\">green</font>&nbsp;&amp;</p>");
    EXPECT_EQ(f->text(), u"Hi there\rgreen\u00a0&");
    EXPECT_TRUE(*f->getTextFormat(3, 8).bold);
    EXPECT_FALSE(*f->getTextFormat(0, 2).bold);
    EXPECT_FALSE(f->getTextFormat(0, 8).bold.has_value());  // mixed
    EXPECT_EQ(*f->getTextFormat(9).color, 0x07AF00u);
    EXPECT_EQ(*f->getTextFormat(0).font, u"Scada");  // from the default format
    const String html = f->htmlText();
    auto g = field("g");
    g->setHtmlText(html);
    EXPECT_EQ(g->text(), f->text());
    EXPECT_EQ(g->htmlText(), html);

    // setTextFormat over a range and over everything; the default format is untouched.
    TextFormat red;
    red.color = 0xFF0000;
    red.underline = true;
    f->setTextFormat(red, 0, 2);
    EXPECT_EQ(*f->getTextFormat(0, 2).color, 0xFF0000u);
    EXPECT_TRUE(*f->getTextFormat(1).underline);
    EXPECT_FALSE(*f->getTextFormat(2).underline);
    EXPECT_EQ(*f->defaultTextFormat().color, 0u);
    EXPECT_THROW(f->setTextFormat(red, 0, 999), RangeError);
    EXPECT_THROW(f->getTextFormat(-2, 1), RangeError);

    // Setting text again gives it the default format; textColor recolours everything.
    f->setText(u"plain");
    EXPECT_EQ(*f->getTextFormat().color, 0u);
    f->setTextColor(0x1D82C6);
    EXPECT_EQ(*f->getTextFormat().color, 0x1D82C6u);
    EXPECT_EQ(*f->defaultTextFormat().color, 0x1D82C6u);

    // The default format merges what it is given.
    TextFormat big;
    big.size = 40;
    f->setDefaultTextFormat(big);
    EXPECT_EQ(*f->defaultTextFormat().size, 40);
    EXPECT_EQ(*f->defaultTextFormat().font, u"Scada");

    // appendText continues the last character's format; replaceText the one before the range.
    f->setHtmlText(u"<b>bold</b>");
    f->appendText(u"!");
    EXPECT_TRUE(*f->getTextFormat(4).bold);
    f->replaceText(0, 4, u"BOLD");
    EXPECT_EQ(f->text(), u"BOLD!");
    EXPECT_THROW(f->replaceText(0, 99, u"x"), RangeError);
}

TEST_F(TextFieldLayout, DefaultFontsMapToTheFallback) {
    auto named = field("named");
    auto unnamed = field("unnamed");
    TextFormat f;
    f.font = String(u"Settings Made This Up");
    unnamed->setDefaultTextFormat(f);
    auto device = field("device");
    f.font = String(u"_sans");
    device->setDefaultTextFormat(f);
    for (auto& t : {named, unnamed, device}) t->setText(u"Measure me");
    EXPECT_NEAR(unnamed->textWidth(), device->textWidth(), 0.01);
    EXPECT_GT(std::abs(named->textWidth() - unnamed->textWidth()), 1);
}

}  // namespace
}  // namespace texttest
