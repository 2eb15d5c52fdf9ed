/*
 * Checks how HTML becomes formatted text and back, and how formatted text keeps its runs and
 * paragraphs through edits. Most HTML cases go through parse with the format from base(), and
 * describe() flattens the resulting runs into one string to compare. The round-trip test feeds
 * toHtml's output back into parse. The last tests edit FormattedText directly, one of them in step
 * with a simple per-character model.
 */
#include <cctype>
#include <gtest/gtest.h>

#include "platform/text/FormattedText.hpp"
#include "platform/text/HtmlText.hpp"

using namespace platform;

namespace {

// The format that text has where the mark-up says nothing, which is why "#123456", size 20 and
// "Scada" recur in the expectations. Members not set here keep their fieldDefaults() values.
TextFormat base() {
    TextFormat f = TextFormat::fieldDefaults();
    f.font = String(u"Scada");
    f.size = 20;
    f.color = 0x123456;
    return f;
}

// Pads to six digits, so 0xC prints as "#00000C". The buffer has room to spare: "#", at most eight
// digits and the terminator take ten bytes.
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "#%06X", v);
    return b;
}

// "text|#RRGGBB|biu|url" per run, " / " between runs; "\r" shown as "\\r".
std::string describe(const FormattedText& ft) {
    std::string out;
    for (const auto& r : ft.runs()) {
        if (!out.empty()) out += " / ";
        // Run bounds count UTF-16 units, so the text is cut before it is converted to UTF-8; byte
        // offsets would differ after the first non-ASCII character.
        std::string t = toUtf8(ft.text().substr(r.start, r.end - r.start));
        std::string shown;
        for (char c : t) shown += c == '\r' ? std::string("\\r") : std::string(1, c);
        // The members are optionals read without a check, so each run must carry a format with
        // colour, styles and url set.
        out += shown + "|" + hex(*r.format.color) + "|";
        out += *r.format.bold ? "b" : "";
        out += *r.format.italic ? "i" : "";
        out += *r.format.underline ? "u" : "";
        out += "|" + toUtf8(*r.format.url);
    }
    return out;
}

// One parser case: the HTML as UTF-8 and the string describe() must give for it. Empty text has no
// runs and so gives an empty string.
struct RunCase {
    const char* html;
    const char* runs;
};

class HtmlRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(HtmlRuns, ParsesIntoRuns) {
    FormattedText ft = HtmlText::parse(fromUtf8(GetParam().html), base());
    EXPECT_EQ(describe(ft), GetParam().runs) << GetParam().html;
}

// Some results that are easy to misread: in "<b><i>x</b>y</i>" closing the outer tag ends the
// inner one too, so "y" is plain. An empty paragraph keeps its break, so "<p>a</p><p></p><p>b</p>"
// has two in a row, while the last paragraph adds none. Code points 0 and 0x110000 both become
// U+FFFD, the bytes EF BF BD. A colour that does not parse leaves the base colour.
INSTANTIATE_TEST_SUITE_P(
    Subset, HtmlRuns,
    ::testing::Values(
        RunCase{"plain", "plain|#123456||"},
        RunCase{"", ""},
        // Colours: "#" + any number of hex digits is one number.
        RunCase{"<font color=\"#7af00\">x</font>", "x|#07AF00||"},
        RunCase{"<font color=\"#0\">x</font>y", "x|#000000|| / y|#123456||"},
        RunCase{"<font color='#52af'>x</font>", "x|#0052AF||"},
        RunCase{"<font color=#FF0000>x</font>", "x|#FF0000||"},
        RunCase{"<font color=\"red\">x</font>", "x|#123456||"},
        RunCase{"<font color=\"#\">x</font>", "x|#123456||"},
        // Styles and nesting.
        RunCase{"<b>a<i>b</i></b>c", "a|#123456|b| / b|#123456|bi| / c|#123456||"},
        RunCase{"<B><U>x</U></B>", "x|#123456|bu|"},
        RunCase{"<b><i>x</b>y</i>", "x|#123456|bi| / y|#123456||"},
        RunCase{"<span class=\"c\">s</span>", "s|#123456||"},
        // Links, plain and highlighted forms.
        RunCase{"<a href=\"event:E1\"><font color=\"#C\">W</font></a>.", "W|#00000C||event:E1 / .|#123456||"},
        RunCase{"<a href=\"event:E\"><b><i><u><font color=\"#C\">W</font></u></i></b></a>",
                "W|#00000C|biu|event:E"},
        RunCase{"<a>x</a>", "x|#123456||"},
        // Entities.
        RunCase{"&quot;a&quot; &amp; &lt;b&gt;&apos;", "\"a\" & <b>'|#123456||"},
        RunCase{"&#233;&#xE9;&#X41;", "\xC3\xA9\xC3\xA9" "A|#123456||"},
        RunCase{"&#x1F600;", "\xF0\x9F\x98\x80|#123456||"},
        RunCase{"a&nbsp;b", "a\xC2\xA0" "b|#123456||"},
        RunCase{"&unknown; & &amp &#; &#xZZ;", "&unknown; & &amp &#; &#xZZ;|#123456||"},
        RunCase{"&#0;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD|#123456||"},
        // Unknown and broken mark-up.
        RunCase{"<blink>x</blink><img src=\"a.png\">y", "xy|#123456||"},
        RunCase{"a < b > c", "a < b > c|#123456||"},
        RunCase{"x<b", "x<b|#123456||"},
        RunCase{"<font color=\"#FF0000\" x", "<font color=\"#FF0000\" x|#123456||"},
        RunCase{"</b>stray</font>", "stray|#123456||"},
        RunCase{"a<!-- <b> -->b<!DOCTYPE x>c", "abc|#123456||"},
        RunCase{"a<!-- open", "a<!-- open|#123456||"},
        RunCase{"<>x<1>", "<>x<1>|#123456||"},
        // Unclosed forms before real mark-up: what fails to close is text, what follows is read.
        RunCase{"<a x=\"<b>y</b>", "<a x=\"|#123456|| / y|#123456|b|"},
        RunCase{"<a x='1' y=\"<i>z", "<a x='1' y=\"|#123456|| / z|#123456|i|"},
        RunCase{"<a <a <b>x</b>", "x|#123456||"},
        RunCase{"<!-- a <!-- b -->c", "c|#123456||"},
        RunCase{"<!--<!--<b>x</b>", "<!--<!--|#123456|| / x|#123456|b|"},
        RunCase{"<?x<?y>z<!a", "z<!a|#123456||"},
        // Line structure.
        RunCase{"a<br>b<BR/>c", "a\\rb\\rc|#123456||"},
        RunCase{"a\nb\r\nc\rd", "a\\rb\\rc\\rd|#123456||"},
        RunCase{"<p>a</p><p>b</p>", "a\\rb|#123456||"},
        RunCase{"<p>a</p>b", "a\\rb|#123456||"},
        RunCase{"<p>a</p><p></p><p>b</p>", "a\\r\\rb|#123456||"},
        RunCase{"x<p>a</p>", "x\\ra|#123456||"},
        RunCase{"<b>a</b><br><i>b</i>", "a\\r|#123456|b| / b|#123456|i|"}),
    // Readable, stable names: the case's number and the letters and digits of its input.
    [](const ::testing::TestParamInfo<RunCase>& info) {
        // Test names must be unique and may hold just letters, digits and underscores. The index
        // makes them unique even where inputs reduce to the same letters: case 2 becomes
        // "n2_fontcolor7af00xfont" and the empty input "n1_".
        std::string name = "n" + std::to_string(info.index) + "_";
        // The cap of 28 counts the prefix too. The cast matters because isalnum is undefined for
        // negative char values, which UTF-8 bytes can be.
        for (const char* c = info.param.html; *c && name.size() < 28; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(HtmlText, FontSizeFaceAndParagraphMembers) {
    // Signed sizes are relative to the base's 20: "+4" gives 24, and "-50" would give -30 and so
    // is dropped. "30" is absolute, and "x" is no number, so 20 stays.
    FormattedText ft = HtmlText::parse(u"<font size=\"+4\">a</font><font size=\"30\" face=\"Mono, Sans\">b</font>"
                                       u"<font size=\"x\">c</font><font size=\"-50\">d</font>",
                                       base());
    EXPECT_EQ(*ft.formatAt(0, base()).size, 24);
    EXPECT_EQ(*ft.formatAt(1, base()).size, 30);
    EXPECT_EQ(*ft.formatAt(1, base()).font, u"Mono, Sans");
    EXPECT_EQ(*ft.formatAt(2, base()).size, 20);
    EXPECT_EQ(*ft.formatAt(3, base()).size, 20);  // a size of 0 or less is ignored

    ft = HtmlText::parse(u"<p align=\"CENTER\">ab</p><textformat leftmargin=\"5\" indent=\"3\" leading=\"2\">"
                         u"<p align=\"bogus\">cd</p></textformat>",
                         base());
    // Fixes the positions used below: "ab" at 0 and 1, the break at 2, "cd" at 3 and 4.
    ASSERT_EQ(ft.text(), u"ab\rcd");
    EXPECT_EQ(*ft.formatAt(0, base()).align, u"center");
    EXPECT_EQ(*ft.formatAt(2, base()).align, u"center");  // the break belongs to its paragraph
    // An unknown align value falls back to the base's "left"; the "center" of the paragraph before
    // does not carry over.
    EXPECT_EQ(*ft.formatAt(3, base()).align, u"left");
    EXPECT_EQ(*ft.formatAt(3, base()).leftMargin, 5);
    EXPECT_EQ(*ft.formatAt(4, base()).indent, 3);
    EXPECT_EQ(*ft.formatAt(4, base()).leading, 2);
}

// Plain text needs no base format. Entities are decoded after the tags are recognised, so
// "&lt;b&gt;" ends up as a literal "<b>" and not as mark-up.
TEST(HtmlText, PlainTextOfHtml) {
    struct Case {
        const char16_t* html;
        const char16_t* plain;
    } cases[] = {
        {u"<p align=\"left\"><font color=\"#0\">Hi</font> <b>there</b></p>", u"Hi there"},
        {u"<a href=\"event:E_3\"><font color=\"#7af00\">word</font></a> &amp; more", u"word & more"},
        {u"one<br>two\nthree", u"one\rtwo\rthree"},
        {u"<p>a</p><p>b</p>", u"a\rb"},
        {u"&lt;b&gt;not bold&lt;/b&gt;", u"<b>not bold</b>"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlText::plainText(c.html), c.plain) << toUtf8(c.html);
}

// The input need not come back as it was written. What must hold is that toHtml's output parses to
// an equal text, and that writing it out again gives the same string.
TEST(HtmlText, NormalisedFormRoundTrips) {
    const char16_t* inputs[] = {
        u"plain",
        u"",
        u"<b>bold</b> <i>it</i> <u>under</u> <font color=\"#7af00\" size=\"+2\">green</font>",
        u"<a href=\"event:Event_3\" target=\"_self\"><b><font color=\"#C\">W</font></b></a> tail",
        u"<p align=\"right\">r</p><p align=\"center\">c</p><p></p>last\n",
        u"<textformat leftmargin=\"4\" leading=\"3\"><p>m &amp; &lt;x&gt; \"q\"</p></textformat>",
        u"\u00e9\u4e16\U0001F600<br>x",
        // Breaks keep the paragraph they end, and a first break the base format.
        u"<p align=\"center\">a<p>six</p><p></p><p align=\"right\">seven</p>",
        u"</p><a href=\"event:E1\"><b>Hi</b></a>",
        u"<b><p>x</p></b><p></p>",
    };
    for (const char16_t* in : inputs) {
        // Both parses take the same base, so whatever the mark-up leaves out is filled in alike
        // and cannot cause a difference.
        FormattedText first = HtmlText::parse(in, base());
        String html = HtmlText::toHtml(first);
        FormattedText second = HtmlText::parse(html, base());
        EXPECT_TRUE(first == second) << toUtf8(in) << "\n -> " << toUtf8(html) << "\n" << describe(first) << "\n"
                                     << describe(second);
        EXPECT_EQ(HtmlText::toHtml(second), html);
    }
}

// Pins the nesting order, paragraph, font, link, then style, and shows that base values such as
// the zero letter spacing are written out, and that "&" is escaped again.
TEST(HtmlText, NormalisedFormShape) {
    FormattedText ft = HtmlText::parse(u"<a href=\"event:x\"><b>A&amp;</b></a>", base());
    EXPECT_EQ(HtmlText::toHtml(ft),
              u"<p align=\"left\"><font face=\"Scada\" size=\"20\" color=\"#123456\" letterspacing=\"0\">"
              u"<a href=\"event:x\"><b>A&amp;</b></a></font></p>");
}

// A colour needs a "#" and at least one hex digit; spaces around it are ignored. Of a longer
// number the low 24 bits count, so 0x1FF0000 gives 0xFF0000.
TEST(HtmlText, ColorParsing) {
    struct Case {
        const char16_t* value;
        bool ok;
        uint32_t rgb;
    } cases[] = {{u"#7af00", true, 0x07AF00}, {u"#0", true, 0},          {u"#ffFFff", true, 0xFFFFFF},
                 {u"#1FF0000", true, 0xFF0000}, {u" #12 ", true, 0x12},  {u"#", false, 0},
                 {u"123456", false, 0},        {u"#g1", false, 0}};
    for (const Case& c : cases) {
        // A start value that no case expects, so a parse that reports success without storing a
        // colour fails. After a failed parse the value is not checked.
        uint32_t rgb = 0xDEAD;
        EXPECT_EQ(HtmlText::parseColor(c.value, rgb), c.ok) << toUtf8(c.value);
        if (c.ok) {
            EXPECT_EQ(rgb, c.rgb) << toUtf8(c.value);
        }
    }
}

TEST(FormattedText, ReplaceKeepsRunsCoalesced) {
    TextFormat red = base();
    red.color = 0xFF0000;
    FormattedText ft(u"hello world", base());
    ft.applyFormat(6, 11, red);
    EXPECT_EQ(describe(ft), "hello |#123456|| / world|#FF0000||");
    // The new break has the same format as the text before it, so "hello\r" stays one run.
    ft.replace(5, 6, u"\n", base());  // a line break is stored as "\r"
    EXPECT_EQ(ft.text(), u"hello\rworld");
    // "WO" replaces the first two letters of the red run in the same red, and must join "rld"
    // instead of forming a run of its own.
    ft.replace(6, 8, u"WO", red);
    EXPECT_EQ(describe(ft), "hello\\r|#123456|| / WOrld|#FF0000||");
    // The end of 100 lies past the 11 characters and is cut to the length, so this empties the
    // text. No runs remain, yet there is still one paragraph.
    ft.replace(0, 100, u"", red);
    EXPECT_TRUE(ft.runs().empty());
    EXPECT_EQ(ft.paragraphs().size(), 1u);
}

// Edits and formats here and there, far apart and close together, checked against a plain
// model that keeps one format per character: the runs cover the text, stay coalesced, and give
// every character its format, wherever the last edit left them.
TEST(FormattedText, ScatteredEditsGiveEveryCharacterItsFormat) {
    // A fixed seed makes each run of the test take the same steps, so a failing step number can be
    // reproduced.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are shifted out. n
        // must not be 0.
        return (seed >> 8) % n;
    };
    FormattedText ft;
    String text;
    std::vector<TextFormat> formats;  // of each character
    const uint32_t colours[] = {0x123456, 0xFF0000, 0x00FF00};
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const size_t n = text.size();
        // Gives 0 to n inclusive, so the end is a valid place; the added 1 also keeps the divisor
        // above zero while the text is empty.
        size_t begin = next(static_cast<uint32_t>(n + 1));
        if (step % 5 == 1 && n > 0) begin = n;  // at the end
        if (step % 7 == 2) begin = 0;  // at the start
        // Ranges span up to three characters and may be empty, which makes a replace a pure
        // insertion.
        const size_t end = std::min(n, begin + next(4));
        TextFormat f = base();
        f.color = colours[next(3)];
        f.bold = next(2) == 0;
        if (step % 3 == 0) {
            ft.applyFormat(begin, end, f);
            // The formats used differ in colour and bold alone, so paragraph members are the same
            // everywhere and the model can merge just the character members.
            for (size_t i = begin; i < end; ++i) formats[i].mergeCharacterFrom(f);
        } else {
            // Every eleventh step inserts nothing, and so does a drawn length of 0: these replaces
            // only delete.
            const String inserted = String(step % 4 == 0 ? u"a\rb" : u"xyz").substr(0, step % 11 == 0 ? 0 : next(4));
            ft.replace(begin, end, inserted, f);
            text.replace(begin, end - begin, inserted);
            // Old formats go first and the new ones enter at the same index, keeping one entry per
            // character of the text. The entries are resolved because they are compared with the
            // stored run formats.
            formats.erase(formats.begin() + long(begin), formats.begin() + long(end));
            formats.insert(formats.begin() + long(begin), inserted.size(), f.resolved());
        }
        ASSERT_EQ(ft.text(), text);
        const std::vector<FormattedText::Run> runs = ft.runs();
        ASSERT_EQ(runs.size(), ft.runCount());
        // The end of the previous run. Each run must start there and be non-empty, and the last
        // must reach the text's end, which together rules out gaps and overlaps.
        size_t at = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            ASSERT_EQ(runs[r].start, at);
            ASSERT_LT(runs[r].start, runs[r].end);
            if (r > 0) {
                EXPECT_FALSE(runs[r].format == runs[r - 1].format) << "runs " << r - 1 << " and " << r;
            }
            for (size_t i = runs[r].start; i < runs[r].end; ++i) {
                ASSERT_TRUE(runs[r].format == formats[i]) << i;
                ASSERT_EQ(ft.runIndexAt(i), r) << i;
                ASSERT_TRUE(ft.formatAt(i, base()) == formats[i]) << i;
            }
            at = runs[r].end;
        }
        ASSERT_EQ(at, text.size());
        // The position after the last character is in no run and gives the run count, which is 0
        // for an empty text.
        EXPECT_EQ(ft.runIndexAt(text.size()), runs.size());
    }
}

TEST(FormattedText, ParagraphMembersCoverWholeParagraphs) {
    // Paragraphs cover the indices 0 to 2, 3 to 5 and 6 to 7, each break counting with the
    // paragraph it ends.
    FormattedText ft(u"ab\rcd\ref", base());
    TextFormat center;
    center.align = String(TextFormatAlign::CENTER);
    center.bold = true;
    // Alignment reaches the whole paragraph even for an empty range, here 3 to 5, while bold needs
    // characters in the range and so changes nothing.
    ft.applyFormat(4, 4, center);  // an empty range: paragraph of index 4, no characters
    EXPECT_EQ(*ft.formatAt(2, base()).align, u"left");
    EXPECT_EQ(*ft.formatAt(3, base()).align, u"center");
    EXPECT_EQ(*ft.formatAt(5, base()).align, u"center");
    EXPECT_EQ(*ft.formatAt(6, base()).align, u"left");
    EXPECT_FALSE(*ft.formatAt(4, base()).bold);

    // The range touches a left and a centred paragraph, so align comes back unset; the colour is
    // shared and is kept.
    TextFormat range = ft.formatOfRange(0, 5, base());
    EXPECT_FALSE(range.align.has_value());  // differs across the range
    EXPECT_EQ(*range.color, 0x123456u);
}

}  // namespace
