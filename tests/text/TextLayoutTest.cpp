/*
 * Checks how text is broken into lines, measured, and mapped between character indices and points,
 * and how much of a layout survives an edit. Tests fill a FormattedText, hand it to
 * TextLayout::update() with a format and options, and then query lines, boxes and carets. The
 * tests of edits keep one layout through a change of the content, update it, and look at
 * lastRelaidParagraphs(); most of them also compare it with another layout of the same content. An
 * edit may be told to update() or left for it to find. Indices count UTF-16 units, so a surrogate
 * pair takes two, and "\r" ends a paragraph.
 */
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include "platform/core/Error.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/text/FontRegistry.hpp"
#include "platform/text/FormattedText.hpp"
#include "platform/text/TextLayout.hpp"

using namespace platform;

namespace {

// Starts from the field defaults and sets the font, since fileOfFirstRun() reads the optional font
// and bold without checking that they hold a value.
TextFormat scada(double size = 20) {
    TextFormat f = TextFormat::fieldDefaults();
    f.font = String(u"Scada");
    f.size = size;
    return f;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ProcessState::reset(); }
    // Replaces the content but keeps the layout object, so a second call in one test updates a
    // layout that already holds paragraphs. The format serves both as that of the text and as the
    // default given to update().
    void layOut(StringView text, double width = 0, bool wrap = false, TextFormat f = scada()) {
        content = FormattedText(text, f);
        TextLayout::Options o;
        o.availableWidth = width;
        o.wordWrap = wrap;
        layout.update(content, f, o);
    }
    FormattedText content;
    TextLayout layout;
};

// The file of the font Pango chose for the first run of a layout.
std::string fileOfFirstRun(const TextFormat& f, const char* text) {
    // Goes to Pango directly through the registry's context, past TextLayout, to see which file a
    // family really leads to. The text is UTF-8. With no run the result is an empty string, in
    // which no file name is found, so the caller's check fails.
    PangoLayout* l = pango_layout_new(FontRegistry::instance().context());
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, toUtf8(FontRegistry::instance().resolveFamily(*f.font)).c_str());
    // An absolute size is in device units scaled by PANGO_SCALE, not in points, so the resolution
    // does not change it.
    pango_font_description_set_absolute_size(d, 20 * PANGO_SCALE);
    if (*f.bold) pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(l, d);
    // The layout has taken its own copy of the description, so this one can be freed at once.
    pango_font_description_free(d);
    pango_layout_set_text(l, text, -1);
    PangoLayoutRun* run = pango_layout_get_line_readonly(l, 0)->runs
                              ? static_cast<PangoLayoutRun*>(pango_layout_get_line_readonly(l, 0)->runs->data)
                              : nullptr;
    std::string file;
    if (run) {
        FcPattern* p = PANGO_FC_FONT(run->item->analysis.font)->font_pattern;
        FcChar8* s = nullptr;
        // Fontconfig returns a pointer into the pattern, not a copy, so the name is copied into
        // the string before the layout is released.
        if (FcPatternGetString(p, FC_FILE, 0, &s) == FcResultMatch) file = reinterpret_cast<const char*>(s);
    }
    g_object_unref(l);
    return file;
}

TEST_F(TextLayoutTest, FamiliesResolveToRegisteredFilesOnly) {
    FontRegistry& reg = FontRegistry::instance();
    // Names match whatever their case, and a list is searched for the first registered name, past
    // a quoted unknown one. Generic names, unregistered ones and the empty name all give the
    // fallback family.
    EXPECT_EQ(reg.resolveFamily(u"Scada"), u"Scada");
    EXPECT_EQ(reg.resolveFamily(u"scada"), u"Scada");
    EXPECT_EQ(reg.resolveFamily(u"\"Nope\", Scada"), u"Scada");
    for (const char16_t* name : {u"_sans", u"_typewriter", u"Times New Roman", u"NoSuchFont", u""})
        EXPECT_EQ(reg.resolveFamily(name), FontRegistry::FALLBACK_FAMILY) << toUtf8(name);

    TextFormat f = scada();
    // The file behind a family need not carry its name: here "Scada" is served by the Open Sans
    // files, with a separate file for bold.
    EXPECT_NE(fileOfFirstRun(f, "Hello").find("OpenSans-Regular.ttf"), std::string::npos);
    f.bold = true;
    EXPECT_NE(fileOfFirstRun(f, "Hello").find("OpenSans-Bold.ttf"), std::string::npos);
    f = scada();
    f.font = String(u"Made Up");
    EXPECT_NE(fileOfFirstRun(f, "Hello").find("DejaVuSans.ttf"), std::string::npos);
    // The emoji is asked for in "Scada" but must come from a coverage font, so this is checked
    // only where such fonts are installed.
    if (!FontRegistry::coverageFontFiles().empty()) {
        EXPECT_NE(fileOfFirstRun(scada(), "\xF0\x9F\x98\x80").find("NotoColorEmoji"), std::string::npos);
    }
}

TEST_F(TextLayoutTest, RegisteringAFamilyChangesItsMetrics) {
    FontRegistry& reg = FontRegistry::instance();
    // A file that cannot be read throws and leaves the name unregistered.
    EXPECT_THROW(reg.registerFont(u"Broken", "/nonexistent/font.ttf"), IOError);
    EXPECT_FALSE(reg.isRegistered(u"Broken"));

    TextFormat mono = scada();
    mono.font = String(u"Writer Mono");
    layOut(u"iiii", 0, false, mono);
    double before = layout.textWidth();  // the fallback's narrow i
    reg.registerFont(u"Writer Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    EXPECT_TRUE(reg.isRegistered(u"writer mono"));
    // Text and format are the same as before, so the layout must notice the registration and not
    // keep its old measurements. In a monospaced font an "i" is as wide as any other letter, hence
    // the much larger width.
    layOut(u"iiii", 0, false, mono);
    EXPECT_GT(layout.textWidth(), before * 1.3);
    EXPECT_NE(fileOfFirstRun(mono, "iiii").find("DejaVuSansMono.ttf"), std::string::npos);
}

TEST_F(TextLayoutTest, LinesOfParagraphsAndBreaks) {
    struct Case {
        const char16_t* text;
        size_t lines;
        std::vector<long> lineOfChar;  // per index, then one past the end
    } cases[] = {
        {u"", 1, {-1}},
        {u"abc", 1, {0, 0, 0, -1}},
        {u"a\rb", 2, {0, 0, 1, -1}},
        {u"abc\r", 2, {0, 0, 0, 0, -1}},
        {u"\r\r", 3, {0, 1, -1}},
        {u"h\u00e9llo\r\u4e16\u754c\r\U0001F600x", 3, {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, -1}},
        {u"e\u0301\rx", 2, {0, 0, 0, 1, -1}},
    };
    for (const Case& c : cases) {
        layOut(c.text);
        EXPECT_EQ(layout.numLines(), c.lines) << toUtf8(c.text);
        for (size_t i = 0; i < c.lineOfChar.size(); ++i)
            EXPECT_EQ(layout.lineIndexOfChar(i), c.lineOfChar[i]) << toUtf8(c.text) << " at " << i;
        // Starts below 0 so that a first line at y = 0 passes; after that each line must stand
        // strictly lower than the one before.
        double y = -1;
        for (const auto& l : layout.lines()) {
            EXPECT_GT(l.y, y);
            EXPECT_GT(l.height, 10);
            y = l.y;
        }
    }
    // A NUL character is one character like any other (Pango itself would stop there).
    layOut(String(u"a\0b\rc", 5));
    EXPECT_EQ(layout.numLines(), 2u);
    EXPECT_EQ(layout.lineIndexOfChar(2), 0);
    EXPECT_EQ(layout.lineIndexOfChar(4), 1);
    EXPECT_GT(layout.charBoundaries(2)->x, layout.charBoundaries(1)->x);

    // Empty text has a line, as the first case above shows, yet it measures 0 both ways.
    layOut(u"");
    EXPECT_EQ(layout.textWidth(), 0);
    EXPECT_EQ(layout.textHeight(), 0);
}

// The middle of each character's box must lead back to that character and to its line, for
// accented, Chinese and emoji text as well as plain letters.
TEST_F(TextLayoutTest, CharacterBoxesAndPointsAgree) {
    for (const char16_t* text : {u"Hello world", u"Cr\u00e8me br\u00fbl\u00e9e", u"\u4f60\u597d\u4e16\u754c",
                                 u"ok \U0001F600 \U0001F44D!", u"two\rlines \U0001F600"}) {
        layOut(text);
        String s(text);
        for (size_t i = 0; i < s.size(); ++i) {
            auto box = layout.charBoundaries(i);
            ASSERT_TRUE(box.has_value()) << i;
            // A break has a box of no width, so there is no middle to point at.
            if (s[i] == FormattedText::PARAGRAPH_BREAK) {
                EXPECT_EQ(box->width, 0);
                continue;
            }
            // Both halves of a surrogate pair have a box, but a point finds the first half. In "ok
            // " followed by an emoji, the emoji takes indices 3 and 4, and the middle of either
            // box gives 3.
            bool lowSurrogate = s[i] >= 0xDC00 && s[i] <= 0xDFFF;
            long expected = lowSurrogate ? static_cast<long>(i) - 1 : static_cast<long>(i);
            EXPECT_GT(box->width, 0) << toUtf8(text) << " at " << i;
            EXPECT_EQ(layout.charIndexAtPoint(box->x + box->width / 2, box->y + box->height / 2), expected)
                << toUtf8(text) << " at " << i;
            EXPECT_EQ(static_cast<long>(layout.lineIndexOfChar(i)),
                      static_cast<long>(layout.lineAtY(box->y + box->height / 2)));
        }
        // Outside the text there is no box and no character: a miss is reported, not moved to the
        // nearest character as caretIndexAtPoint() does.
        EXPECT_FALSE(layout.charBoundaries(s.size()).has_value());
        EXPECT_EQ(layout.charIndexAtPoint(-5, 5), -1);
        EXPECT_EQ(layout.charIndexAtPoint(layout.textWidth() + 50, 5), -1);
        EXPECT_EQ(layout.charIndexAtPoint(5, layout.textHeight() + 50), -1);
    }
}

TEST_F(TextLayoutTest, CaretStepsOverWholeCharacters) {
    layOut(u"a\U0001F600e\u0301\rb");
    // a | emoji (2 units) | e + combining acute (one cluster) | break | b
    std::vector<size_t> forward;
    // The step is assigned inside the push, so the list holds the stops after the start and ends
    // with length(). Each call must move on, or the loop would not end. The emoji takes 1 and 2,
    // the accented letter 3 and 4, the break 5 and "b" 6, so 2 and 4 must never appear.
    for (size_t i = 0; i < layout.length();) forward.push_back(i = layout.nextCaretIndex(i));
    EXPECT_EQ(forward, (std::vector<size_t>{1, 3, 5, 6, 7}));
    std::vector<size_t> back;
    for (size_t i = layout.length(); i > 0;) back.push_back(i = layout.previousCaretIndex(i));
    EXPECT_EQ(back, (std::vector<size_t>{6, 5, 3, 1, 0}));
    // Clicking right of a line puts the caret before its break, not after it.
    EXPECT_EQ(layout.caretIndexAtPoint(500, 5), 5u);
    // Points outside are moved to the nearest line and end: left of the first line gives its
    // start, and far below and right gives the end of the text.
    EXPECT_EQ(layout.caretIndexAtPoint(-10, 5), 0u);
    EXPECT_EQ(layout.caretIndexAtPoint(500, 500), 7u);
    // The second line starts at 6, just after the break at 5, so stepping down from the start of
    // the first line and up again returns to 0.
    EXPECT_EQ(layout.caretIndexOnAdjacentLine(0, 1), 6u);
    EXPECT_EQ(layout.caretIndexOnAdjacentLine(6, -1), 0u);
}

TEST_F(TextLayoutTest, WrapsAtTheAvailableWidth) {
    const char16_t* text = u"The quick brown fox jumps over the lazy dog again and again";
    layOut(text, 0, false);
    double oneLine = layout.textWidth();
    EXPECT_EQ(layout.numLines(), 1u);
    layOut(text, 150, true);
    EXPECT_GT(layout.numLines(), 3u);
    // The half unit above 150 leaves room for rounding in the measured widths.
    for (const auto& l : layout.lines()) EXPECT_LE(l.width, 150.5);
    EXPECT_LT(layout.textWidth(), oneLine);
    double total = 0;
    for (const auto& l : layout.lines()) total += l.height;
    EXPECT_NEAR(layout.textHeight(), total, 0.01);
    // Every character lands on exactly one line, in order.
    size_t next = 0;
    for (const auto& l : layout.lines()) {
        // Each line starts where the lengths before it end, so spaces at a wrap must be counted in
        // some line or the next start would not match.
        EXPECT_EQ(l.start, next);
        next += l.length;
    }
    EXPECT_EQ(next, String(text).size());
}

TEST_F(TextLayoutTest, AlignmentMarginsAndLeading) {
    TextFormat f = scada();
    layOut(u"ab", 300, false, f);
    double w = layout.textWidth();
    EXPECT_NEAR(layout.line(0).x, 0, 0.01);
    f.align = String(TextFormatAlign::RIGHT);
    layOut(u"ab", 300, false, f);
    EXPECT_NEAR(layout.line(0).x + layout.line(0).width, 300, 0.01);
    f.align = String(TextFormatAlign::CENTER);
    f.leftMargin = 10;
    f.rightMargin = 30;
    layOut(u"ab", 300, true, f);
    // The margins leave 300 - 10 - 30 = 260 for the line, which is centred in that space and then
    // moved by the left margin. With w = 20, x would be 10 + 120 = 130.
    EXPECT_NEAR(layout.line(0).x, 10 + (260 - w) / 2, 0.6);
    // The text width includes both margins, 10 + 30 = 40.
    EXPECT_NEAR(layout.textWidth(), w + 40, 0.01);

    f = scada();
    layOut(u"a\rb", 0, false, f);
    double plain = layout.line(1).y;
    f.leading = 7;
    layOut(u"a\rb", 0, false, f);
    // Leading moves the second line down by its full amount, while the text still ends at the
    // bottom of the last line, with no leading added after it.
    EXPECT_NEAR(layout.line(1).y, plain + 7, 0.01);
    EXPECT_NEAR(layout.textHeight(), layout.line(1).y + layout.line(1).height, 0.01);
}

TEST_F(TextLayoutTest, AnEditLaysOutOnlyTheParagraphItTouches) {
    String text;
    for (int i = 0; i < 10; ++i) text += u"paragraph number " + fromUtf8(std::to_string(i)) + u"\r";
    layOut(text, 300, true);
    // Ten breaks make eleven paragraphs, the last of them empty.
    EXPECT_EQ(layout.lastRelaidParagraphs(), 11u);
    double height = layout.textHeight();
    size_t lines = layout.numLines();

    // An empty range inserts. Each paragraph is 19 units long with its break, so 25 falls inside
    // the second one. The update is not told of the edit and has to find the paragraph itself.
    content.replace(25, 25, u"X", scada());
    TextLayout::Options o;
    o.availableWidth = 300;
    o.wordWrap = true;
    layout.update(content, scada(), o);
    EXPECT_EQ(layout.lastRelaidParagraphs(), 1u);
    EXPECT_EQ(layout.numLines(), lines);
    EXPECT_NEAR(layout.textHeight(), height, 0.01);
    // The last line belongs to the empty paragraph after the final break. It was not laid out
    // again, yet its start must follow the inserted character.
    EXPECT_EQ(layout.line(lines - 1).start, content.length());

    o.availableWidth = 120;  // a new width lays out everything again
    layout.update(content, scada(), o);
    EXPECT_EQ(layout.lastRelaidParagraphs(), 11u);
}

TEST_F(TextLayoutTest, PasswordKeepsIndices) {
    TextLayout::Options o;
    o.password = true;
    content = FormattedText(u"p\u00e9\U0001F600", scada());
    layout.update(content, scada(), o);
    auto a = layout.charBoundaries(0), b = layout.charBoundaries(1), c = layout.charBoundaries(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_NEAR(a->width, b->width, 0.01);  // every character is the same '*'
    EXPECT_NEAR(b->width, c->width, 0.01);
    // The emoji is one '*' although it takes two units, so the caret goes from 2 straight to 4.
    EXPECT_EQ(layout.nextCaretIndex(2), 4u);
}

}  // namespace

namespace {

// A long paragraph with words of many lengths, a few marks in other formats and one very
// long word.
FormattedText longParagraph(size_t words) {
    static const char16_t* list[] = {u"a", u"writer", u"checks", u"every", u"sentence", u"for", u"spelling",
                                     u"and", u"grammar", u"quietly", u"caf\u00e9", u"\U0001F600", u"of"};
    TextFormat f = scada();
    FormattedText ft(u"", f);
    TextFormat mark = f;
    mark.bold = true;
    mark.color = 0xD00000;
    for (size_t w = 0; w < words; ++w) {
        // The index mixes w * 7 with w / 5 so that the order of the 13 words keeps shifting: w = 5
        // gives 36 % 13 = 10, "café". A third of the way in comes a single word of 400 letters,
        // far wider than the 300 that the caller wraps at.
        String word = w == words / 3 ? String(400, u'x') : String(list[(w * 7 + w / 5) % 13]);
        // Every 17th word, from the fourth on, is bold and coloured, while its space keeps the
        // plain format, so format changes fall at word ends.
        ft.append(word, w % 17 == 3 ? mark : f);
        ft.append(u" ", f);
    }
    return ft;
}

// The line counts are asserted first, since the loop indexes both layouts. A failed ASSERT leaves
// only this function; the calling test goes on with its next step.
void expectSameLines(const TextLayout& a, const TextLayout& b) {
    ASSERT_EQ(a.numLines(), b.numLines());
    for (size_t i = 0; i < a.numLines(); ++i) {
        ASSERT_EQ(a.line(i).start, b.line(i).start) << "line " << i;
        ASSERT_EQ(a.line(i).length, b.line(i).length) << "line " << i;
        EXPECT_NEAR(a.line(i).y, b.line(i).y, 0.01) << "line " << i;
        EXPECT_NEAR(a.line(i).width, b.line(i).width, 0.01) << "line " << i;
    }
    EXPECT_NEAR(a.textHeight(), b.textHeight(), 0.01);
    EXPECT_NEAR(a.textWidth(), b.textWidth(), 0.01);
}

// After edits that add, remove and reshape paragraphs, every line the layout keeps stands where a
// fresh layout puts it, in the same paragraph, and points find the same characters.
TEST_F(TextLayoutTest, EditedLinesStandWhereAFreshLayoutPutsThem) {
    TextFormat f = scada();
    String text;
    for (int i = 0; i < 8; ++i)
        text += String(static_cast<size_t>(5 + 9 * (i % 3)), static_cast<char16_t>(u'a' + i)) + u" words\r";
    content = FormattedText(text, f);
    TextLayout::Options o;
    o.availableWidth = 160;
    o.wordWrap = true;
    layout.update(content, f, o);
    TextFormat indented;
    // Only the members set here are applied, so the text keeps its font and size.
    indented.indent = 15;
    indented.leading = 4;
    struct Edit {
        const char* what;
        size_t begin, end;
        const char16_t* text;  // null: indent and leading instead
    };
    // Positions count in the text as the edits before have left it. Those past the end are cut to
    // the length below, so 1000 means appending.
    const Edit edits[] = {
        {"a paragraph split", 10, 10, u"\r"},
        {"a long word typed", 40, 40, u"wrapping wrapping wrapping"},
        {"two paragraphs joined", 30, 50, u""},
        {"indent and leading", 60, 61, nullptr},
        {"the first paragraph away", 0, 15, u""},
        {"lines added at the end", 1000, 1000, u"\rtail tail tail tail tail tail"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        const size_t begin = std::min(e.begin, content.length()), end = std::min(e.end, content.length());
        // An edit is told as the number of units kept before it and the number kept after it.
        // Replacing 30 to 50 in a text of 100 gives {30, 50}. This is worked out before the
        // change, while the end still refers to the old text; the kept tail has the same length
        // afterwards.
        const TextLayout::Edit told{begin, content.length() - end};
        if (e.text)
            content.replace(begin, end, e.text, f);
        else
            content.applyFormat(begin, end, indented);
        layout.update(content, f, o, &told);
        TextLayout fresh;
        fresh.update(content, f, o);
        ASSERT_EQ(layout.numLines(), fresh.numLines());
        for (size_t i = 0; i < fresh.numLines(); ++i) {
            const TextLayout::Line &a = layout.line(i), &b = fresh.line(i);
            EXPECT_EQ(a.start, b.start) << i;
            EXPECT_EQ(a.paragraph, b.paragraph) << i;
            EXPECT_NEAR(a.x, b.x, 0.01) << i;
            EXPECT_NEAR(a.y, b.y, 0.01) << i;
            EXPECT_NEAR(a.leading, b.leading, 0.01) << i;
            // A point slightly inside the line, at half its height. On an empty line there may be
            // no character to find; the two layouts only have to agree.
            const double x = b.x + 3, y = b.y + b.height / 2;
            EXPECT_EQ(layout.charIndexAtPoint(x, y), fresh.charIndexAtPoint(x, y)) << i;
        }
        EXPECT_NEAR(layout.textWidth(), fresh.textWidth(), 0.01);
        EXPECT_NEAR(layout.textHeight(), fresh.textHeight(), 0.01);
    }
}

// Colours and links do not change how text is shaped: a layout keeps its paragraphs when only
// they changed, told of the edit or not; what changes shaping lays the paragraph out again.
TEST_F(TextLayoutTest, OnlyFormatsThatChangeShapingLayParagraphsOutAgain) {
    String text;
    for (int i = 0; i < 6; ++i) text += u"a paragraph of words that wraps onto lines " + fromUtf8(std::to_string(i)) + u"\r";
    TextLayout::Options o;
    o.availableWidth = 200;
    o.wordWrap = true;
    struct Change {
        const char* what;
        TextFormat format;
        size_t relaid;
    };
    // Makes a format with a single member set, chosen by a pointer to member, so that each case
    // changes one property and nothing else.
    auto with = [](auto member, auto value) {
        TextFormat f;
        f.*member = value;
        return f;
    };
    const Change changes[] = {
        {"a colour", with(&TextFormat::color, 0xAF2900u), 0},
        {"a link", with(&TextFormat::url, String(u"event:Event_1")), 0},
        {"a link's target", with(&TextFormat::target, String(u"_blank")), 0},
        {"bold", with(&TextFormat::bold, true), 1},
        {"italic", with(&TextFormat::italic, true), 1},
        {"underline", with(&TextFormat::underline, true), 1},
        {"a size", with(&TextFormat::size, 26.0), 1},
        {"letter spacing", with(&TextFormat::letterSpacing, 2.0), 1},
    };
    // Each paragraph is 45 units long with its break, so 60 is offset 15 in the second one, and
    // the five units from there are exactly "words".
    const size_t at = 60;  // a word in the second paragraph
    for (bool told : {false, true}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.what) + (told ? ", the edit told" : ""));
            // Each case starts again from the unmarked text, laid out before the mark is applied.
            // Without that update, the count would also include undoing the mark of the case
            // before.
            content = FormattedText(text, scada());
            layout.update(content, scada(), o);
            content.applyFormat(at, at + 5, c.format);
            // Applying a format keeps the length, so the kept tail can be counted after the change
            // here: what follows the five marked units.
            const TextLayout::Edit edit{at, content.length() - at - 5};
            layout.update(content, scada(), o, told ? &edit : nullptr);
            EXPECT_EQ(layout.lastRelaidParagraphs(), c.relaid);
            TextLayout reference;
            reference.update(content, scada(), o);
            expectSameLines(layout, reference);
        }
    }
}

}  // namespace

// Cutting a long paragraph into segments must not show from outside: lines, boxes and caret steps
// have to equal those of the same paragraph laid out in one piece, at first and after each edit.
TEST_F(TextLayoutTest, LongParagraphsInSegmentsBreakAsOneLayout) {
    content = longParagraph(2500);
    ASSERT_GT(content.length(), 10000u);
    TextLayout::Options whole;
    whole.availableWidth = 300;
    whole.wordWrap = true;
    whole.segmentLongParagraphs = false;
    TextLayout::Options parts = whole;
    parts.segmentLongParagraphs = true;

    TextLayout reference;
    reference.update(content, scada(), whole);
    layout.update(content, scada(), parts);
    // The content is one paragraph, so a count above 3 means that its segments are counted one by
    // one.
    EXPECT_GT(layout.lastRelaidParagraphs(), 3u);  // it was cut
    expectSameLines(layout, reference);
    for (size_t i = 0; i < content.length(); i += 7) {
        EXPECT_EQ(layout.lineIndexOfChar(i), reference.lineIndexOfChar(i)) << i;
        EXPECT_EQ(layout.nextCaretIndex(i), reference.nextCaretIndex(i)) << i;
        EXPECT_EQ(layout.previousCaretIndex(i), reference.previousCaretIndex(i)) << i;
        auto a = layout.charBoundaries(i), b = reference.charBoundaries(i);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->x, b->x, 0.01) << i;
        EXPECT_NEAR(a->y, b->y, 0.01) << i;
        const Rectangle c = layout.caretRect(i);
        // Aims just right of the caret's left edge, at half its height, so the point falls on the
        // caret's own line.
        EXPECT_EQ(layout.caretIndexAtPoint(c.x + 0.5, c.y + c.height / 2),
                  reference.caretIndexAtPoint(c.x + 0.5, c.y + c.height / 2)) << i;
    }

    // Edits in the middle, at the start and at the end lay out a few segments and keep the
    // lines of one layout.
    struct Edit {
        // Here the second number is a count, not an end position. The positions are fixed before
        // the first edit: the edits ahead of the last one add 9 units in all, so " end" goes in 14
        // units before the end, not 5.
        size_t at, removed;
        const char16_t* inserted;
    } edits[] = {{5000, 0, u"x"}, {5000, 1, u""}, {7000, 0, u"a much longer insertion of words "},
                 {100, 30, u""}, {0, 0, u"Start "}, {content.length() - 5, 0, u" end"}};
    // Half of them told to the layout (only the segments around them are looked at), half
    // found by comparing the texts.
    bool tell = false;
    for (const Edit& e : edits) {
        const TextLayout::Edit told{e.at, content.length() - (e.at + e.removed)};
        content.replace(e.at, e.at + e.removed, e.inserted, scada());
        layout.update(content, scada(), parts, tell ? &told : nullptr);
        tell = !tell;
        // An edit may lay out a few neighbouring segments again, but never the whole paragraph.
        EXPECT_LE(layout.lastRelaidParagraphs(), 4u) << e.at;
        reference.update(content, scada(), whole);
        expectSameLines(layout, reference);
    }
}

TEST_F(TextLayoutTest, EditsToldToTheLayoutGiveTheLinesOfAFreshLayout) {
    // Eight paragraphs of mixed lengths (one long enough to be cut in segments), a mark in
    // another format, and a break at the very end.
    TextFormat f = scada();
    TextFormat mark = f;
    mark.bold = true;
    mark.color = 0xD00000;
    content = FormattedText(u"", f);
    for (int p = 0; p < 8; ++p) {
        // Paragraph 5 gets 2000 words; the others get 4, 13, 22 and so on, nine more for each step
        // of p.
        const int words = p == 5 ? 2000 : 4 + p * 9;
        for (int w = 0; w < words; ++w) content.append(w % 7 == 3 ? u"marked " : u"plain words ", w % 7 == 3 ? mark : f);
        content.append(u"\r", f);
    }
    TextLayout::Options o;
    o.availableWidth = 260;
    o.wordWrap = true;
    layout.update(content, f, o);
    TextFormat centred;
    centred.align = String(TextFormatAlign::CENTER);
    centred.leading = 6;
    const size_t mid = content.paragraphs()[3].start + 10;
    // A point 3000 units into the long paragraph. The edits below are placed relative to it: 2990
    // less is 10 units from the paragraph's start, and 1000 more is where it is split and joined
    // again.
    const size_t longMid = content.paragraphs()[5].start + 3000;
    // Each edit: where, how much it replaces, what it puts there (or a format it applies), and
    // how many paragraphs it may lay out again. Positions are those of the text as it was
    // made; the edits before "across three paragraphs" leave them in place.
    struct Edit {
        // A limit of SIZE_MAX lets any number of paragraphs be laid out again; only the resulting
        // lines are checked then.
        const char* what;
        size_t begin, end;
        const char16_t* text;
        bool format;
        size_t relaidAtMost;
    } edits[] = {
        {"a letter typed", mid, mid, u"x", false, 1},
        {"the letter taken back", mid, mid + 1, u"", false, 1},
        {"a break typed", mid, mid, u"\r", false, 2},
        {"that break taken back", mid, mid + 1, u"", false, 1},
        {"in the long paragraph", longMid, longMid, u"typed ", false, 4},
        {"near the long paragraph's start", longMid - 2990, longMid - 2990, u"early ", false, 6},
        {"near the long paragraph's end", content.paragraphs()[5].end - 4, content.paragraphs()[5].end - 2, u"", false, 4},
        // A long paragraph cut in two or joined is cut in segments anew after the edit.
        {"the long paragraph split", longMid + 1000, longMid + 1000, u"\r", false, SIZE_MAX},
        {"and joined again", longMid + 1000, longMid + 1001, u"", false, SIZE_MAX},
        {"a paragraph's break removed", content.paragraphs()[1].end, content.paragraphs()[1].end + 1, u"", false, 1},
        {"typed at a paragraph's end", content.paragraphs()[2].end, content.paragraphs()[2].end, u" more", false, 1},
        {"typed at a paragraph's start", content.paragraphs()[4].start, content.paragraphs()[4].start, u"New ", false, 1},
        {"across three paragraphs", content.paragraphs()[1].start + 2, content.paragraphs()[3].start + 2, u"joined", false, 1},
        {"paragraph format on a range", mid, mid + 30, nullptr, true, 2},
        {"paragraph format at a caret", 3, 3, nullptr, true, 1},
        {"after the last break", content.length(), content.length(), u"tail", false, 1},
        {"the whole text", 0, content.length(), u"one\rtwo", false, 2},
        {"all of it away", 0, content.length(), u"", false, 1},
        {"into the empty text", 0, 0, u"again", false, 1},
    };
    TextLayout fresh;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // Later edits may find the text shorter than when the positions were taken, so both ends
        // are cut to the present length.
        const size_t begin = std::min(e.begin, content.length()), end = std::min(e.end, content.length());
        const TextLayout::Edit told{begin, content.length() - end};
        if (e.format)
            content.applyFormat(begin, end, centred);
        else
            content.replace(begin, end, e.text, f);
        // One layout goes through all the edits, so something kept wrongly after one of them would
        // also show in the comparisons that follow. The reference is new each time and has nothing
        // to reuse.
        layout.update(content, f, o, &told);
        EXPECT_LE(layout.lastRelaidParagraphs(), e.relaidAtMost);
        TextLayout reference;
        reference.update(content, f, o);
        expectSameLines(layout, reference);
        ASSERT_EQ(layout.length(), content.length());
        // The bound includes the length, because a caret may stand after the last character. On
        // the emptied text the loop thus still checks caret 0.
        for (size_t i = 0; i <= content.length(); i += 13) {
            EXPECT_EQ(layout.lineOfCaret(i), reference.lineOfCaret(i)) << i;
            const Rectangle a = layout.caretRect(i), b = reference.caretRect(i);
            EXPECT_NEAR(a.x, b.x, 0.01) << i;
            EXPECT_NEAR(a.y, b.y, 0.01) << i;
        }
    }
}
