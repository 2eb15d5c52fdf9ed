/*
 * Checks the free functions on 16-bit strings: UTF-8 conversion, repair of lone surrogates,
 * searching, slicing, splitting, replacing, trimming and case mapping. Positions and lengths count
 * UTF-16 units, so a character above U+FFFF takes up two. Most tests run a table of inputs through
 * one function or a family of them, with rows chosen at the edges: empty text, positions out of
 * range, and malformed input.
 */
#include "platform/core/String.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(StringUtf8, DecodesAndEncodes) {
    // Each row is checked in both directions. A leading byte order mark is kept as U+FEFF instead
    // of being dropped, and the row with an inner NUL gives its lengths because a literal would
    // otherwise end there.
    const struct {
        std::string utf8;
        String text;
    } valid[] = {
        {"", u""},
        {"plain ASCII", u"plain ASCII"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xEF\xBB\xBF", u"\uFEFF"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {std::string("a\0b", 3), String(u"a\0b", 3)},
    };
    for (const auto& c : valid) {
        EXPECT_EQ(fromUtf8(c.utf8), c.text);
        EXPECT_EQ(toUtf8(c.text), c.utf8);
    }
}

TEST(StringUtf8, InvalidInputBecomesReplacement) {
    // The number of replacements matters as well. A cut-off but so far valid beginning, such as F0
    // 9F 98, counts as one error. After ED only 80 to 9F may follow, and after F4 only 80 to 8F,
    // so in those rows the lead byte fails by itself and the bytes after it fail one by one.
    const struct {
        std::string utf8;
        String text;
    } cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},
        {"\xC3", u"\uFFFD"},                     // truncated at the end
        {"\xC3z", u"\uFFFDz"},                   // truncated before ASCII
        {"\xE2\x82", u"\uFFFD"},                 // one maximal subpart, one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.text);
    // Lone surrogates cannot be written as UTF-8.
    EXPECT_EQ(toUtf8(String(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // A low half followed by a high half is no pair, so there are two replacements.
    EXPECT_EQ(toUtf8(String(u"a") + char16_t(0xDC00) + char16_t(0xD800)), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(S("\xC3\xA9"), u"\u00E9");
}

TEST(StringWellFormed, LoneSurrogatesBecomeTheReplacementUnitForUnit) {
    const char16_t hi = 0xD83D, lo = 0xDE00;
    const struct {
        String text, expected;
    } cases[] = {
        {u"", u""},
        {u"plain \u00E9", u"plain \u00E9"},
        {String{hi, lo}, String{hi, lo}},                                    // a pair stays
        {String(u"a") + hi, u"a\uFFFD"},                                    // a high half at the end
        {String{hi, u'b'}, u"\uFFFDb"},                                     // a high half before a letter
        {String{u'a', lo, u'b'}, u"a\uFFFDb"},                              // a low half alone
        {String{lo, hi}, u"\uFFFD\uFFFD"},                                 // the halves reversed
        {String{hi, hi, lo}, String{0xFFFD, hi, lo}},                        // a half, then a pair
        {String{hi, lo, lo}, String{hi, lo, 0xFFFD}},                        // a pair, then a half
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toWellFormed(c.text), c.expected) << toUtf8(c.expected);
        // U+FFFD is a single unit, as is the half it replaces, so positions in the text stay
        // valid.
        EXPECT_EQ(toWellFormed(c.text).size(), c.text.size());
    }
}

TEST(StringSearch, IndexOfAndLastIndexOf) {
    // The start is clamped to the text: -5 searches from 0, and 99 becomes 5 in hello, where the
    // empty text is found at the very end.
    const struct {
        const char16_t* s;
        const char16_t* what;
        long from;
        long index;
    } indexCases[] = {
        {u"hello world", u"o", 0, 4},  {u"hello world", u"o", 5, 7},  {u"hello world", u"o", 8, -1},
        {u"hello", u"", 0, 0},         {u"hello", u"", 3, 3},         {u"hello", u"", 99, 5},
        {u"hello", u"h", -5, 0},       {u"", u"", 0, 0},              {u"", u"a", 0, -1},
        {u"aaa", u"aa", 1, 1},
    };
    for (const auto& c : indexCases) EXPECT_EQ(indexOf(c.s, c.what, c.from), c.index) << c.from;
    // Here from is the highest position at which a match may start, so 0x7fffffff means no limit.
    // In canal the letter a is at 1 and 3: a limit of 2 finds 1, and a limit of 0 finds nothing. A
    // negative limit counts as 0.
    const struct {
        const char16_t* s;
        const char16_t* what;
        long from;
        long index;
    } lastCases[] = {
        {u"canal", u"a", 0x7fffffff, 3}, {u"canal", u"a", 2, 1}, {u"canal", u"a", 0, -1},
        {u"canal", u"x", 0x7fffffff, -1}, {u"canal", u"c", -5, 0}, {u"canal", u"", 0x7fffffff, 5},
        {u"canal", u"", 2, 2},           {u"ab", u"abc", 0x7fffffff, -1}, {u"aaaa", u"aa", 0x7fffffff, 2},
    };
    for (const auto& c : lastCases) EXPECT_EQ(lastIndexOf(c.s, c.what, c.from), c.index) << c.from;
    EXPECT_TRUE(contains(u"abc", u"bc"));
    EXPECT_FALSE(contains(u"abc", u"cb"));
    EXPECT_TRUE(startsWith(u"abc", u""));
    EXPECT_TRUE(startsWith(u"abc", u"ab"));
    // A prefix longer than the text is simply no match.
    EXPECT_FALSE(startsWith(u"ab", u"abc"));
    EXPECT_TRUE(endsWith(u"abc", u"bc"));
    EXPECT_FALSE(endsWith(u"bc", u"abc"));
}

TEST(StringSlicing, SubstrSubstringSlice) {
    // The same two numbers mean different things. For -3, 2 on hello, substr starts at 2 and takes
    // two units, ll; substring turns the negative into 0 and gives he; slice runs from 2 to 2 and
    // is empty. Only substring swaps its ends when they are reversed, so 99, 2 becomes 2 to 5 and
    // gives llo.
    const struct {
        long a, b;
        const char16_t *substr, *substring, *slice;
    } cases[] = {
        {1, 3, u"ell", u"el", u"el"},
        {-3, 2, u"ll", u"he", u""},
        {3, 1, u"l", u"el", u""},
        {-2, -1, u"", u"", u"l"},
        {0, 0x7fffffff, u"hello", u"hello", u"hello"},
        {-99, 2, u"he", u"he", u"he"},
        {99, 2, u"", u"llo", u""},
        {2, -99, u"", u"he", u""},
        {0, 5, u"hello", u"hello", u"hello"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(substr(u"hello", c.a, c.b), c.substr) << c.a << "," << c.b;
        EXPECT_EQ(substring(u"hello", c.a, c.b), c.substring) << c.a << "," << c.b;
        EXPECT_EQ(slice(u"hello", c.a, c.b), c.slice) << c.a << "," << c.b;
    }
    // Without a second number all three run to the end of the text.
    EXPECT_EQ(substr(u"hello", -3), u"llo");
    EXPECT_EQ(slice(u"hello", -3), u"llo");
    EXPECT_EQ(substring(u"hello", 2), u"llo");
}

TEST(StringSplitJoin, FollowsTheRuntime) {
    using V = std::vector<String>;
    EXPECT_EQ(split(u"a,b,,c", u","), (V{u"a", u"b", u"", u"c"}));
    EXPECT_EQ(split(u",a,", u","), (V{u"", u"a", u""}));
    EXPECT_EQ(split(u"abc", u""), (V{u"a", u"b", u"c"}));
    EXPECT_EQ(split(u"", u","), (V{u""}));
    // Empty text split by an empty separator has no units to return, so the list is empty; with a
    // real separator, as above, it holds one empty string.
    EXPECT_EQ(split(u"", u""), V{});
    // Matches are taken from the left without overlap: of the three dashes the first two separate,
    // and the third stays with c.
    EXPECT_EQ(split(u"a--b---c", u"--"), (V{u"a", u"b", u"-c"}));
    EXPECT_EQ(split(u"12/05/1990", u"/")[2], u"1990");
    EXPECT_EQ(join({u"a", u"", u"c"}, u", "), u"a, , c");
    EXPECT_EQ(join({}, u","), u"");
    EXPECT_EQ(join(split(u"x.y.z", u"."), u"."), u"x.y.z");
}

TEST(StringReplace, FirstAllAndCount) {
    EXPECT_EQ(replaceFirst(u"a.b.c", u".", u"--"), u"a--b.c");
    EXPECT_EQ(replaceFirst(u"abc", u"x", u"y"), u"abc");
    EXPECT_EQ(replaceFirst(u"abc", u"", u"-"), u"-abc");
    EXPECT_EQ(replaceAll(u"a.b.c", u".", u"--"), u"a--b--c");
    EXPECT_EQ(replaceAll(u"aaaa", u"aa", u"b"), u"bb");
    // The empty pattern matches before each unit and once at the end, three places in a text of
    // two units.
    EXPECT_EQ(replaceAll(u"ab", u"", u"-"), u"-a-b-");
    // Inserted text is not searched again; otherwise replacing a by aa would never finish.
    EXPECT_EQ(replaceAll(u"aXa", u"a", u"aa"), u"aaXaa");
    // A match starts after the previous one ends, so there are two and not three.
    EXPECT_EQ(countOccurrences(u"aaaa", u"aa"), 2);
    EXPECT_EQ(countOccurrences(u"abcabc", u"bc"), 2);
    // An empty pattern counts as 0 here, although replaceAll does insert at it.
    EXPECT_EQ(countOccurrences(u"abc", u""), 0);
    EXPECT_EQ(countOccurrences(u"", u"a"), 0);
}

TEST(StringWhiteSpace, RuntimeWhiteSpaceSet) {
    const char16_t white[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2000, 0x2005,
                              0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF};
    for (char16_t c : white) EXPECT_TRUE(isWhiteSpace(c)) << int(c);
    // Near misses: U+0085, U+180E and U+200B may pass for spaces elsewhere but are outside this
    // set, and 0x1F lies just below the space.
    const char16_t notWhite[] = {u'a', 0x00, 0x85, 0x180E, 0x200B, 0x200C, 0x1F, 0xFFFD};
    for (char16_t c : notWhite) EXPECT_FALSE(isWhiteSpace(c)) << int(c);
    // Only the ends are trimmed; the spaces around b's left side stay.
    EXPECT_EQ(trim(u"\u00A0\t a b \u3000\n"), u"a b");
    EXPECT_EQ(trimStart(u"  a "), u"a ");
    EXPECT_EQ(trimEnd(u"  a "), u"  a");
    EXPECT_EQ(trim(u" \t "), u"");
    EXPECT_EQ(trim(u"\u200Bx"), u"\u200Bx");
}

TEST(StringCase, MapsLatinGreekCyrillic) {
    // Rows must map one to one, since they are checked both upwards and downwards. Letters that
    // grow, or whose capital leads back to another letter, belong in the single checks further
    // down.
    const struct {
        const char16_t *lower, *upper;
    } pairs[] = {
        {u"hello, world 42", u"HELLO, WORLD 42"},
        {u"\u00E0\u00E9\u00EE\u00F5\u00FC\u00E7\u00F1\u00F8\u00FE", u"\u00C0\u00C9\u00CE\u00D5\u00DC\u00C7\u00D1\u00D8\u00DE"},
        {u"\u0101\u010D\u0111\u0119\u0142\u0144\u0151\u0159\u015B\u0161\u0165\u016F\u017A\u017C\u017E",
         u"\u0100\u010C\u0110\u0118\u0141\u0143\u0150\u0158\u015A\u0160\u0164\u016E\u0179\u017B\u017D"},
        {u"\u01CE\u0219\u021B\u0259\u0254", u"\u01CD\u0218\u021A\u018F\u0186"},
        {u"\u03B1\u03B2\u03B3\u03C9\u03AC\u03CE\u03CA", u"\u0391\u0392\u0393\u03A9\u0386\u038F\u03AA"},
        {u"\u043F\u0440\u0438\u0432\u0435\u0442 \u0451\u0457\u0491\u04D9", u"\u041F\u0420\u0418\u0412\u0415\u0422 \u0401\u0407\u0490\u04D8"},
        {u"\u1EA1\u1EBF", u"\u1EA0\u1EBE"},
        {u"\u1F00\u1F51\u1F64", u"\u1F08\u1F59\u1F6C"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(toUpperCase(p.lower), p.upper) << toUtf8(p.lower);
        EXPECT_EQ(toLowerCase(p.upper), p.lower) << toUtf8(p.upper);
    }
    // Characters outside the pairs.
    EXPECT_EQ(toUpperCase(u"stra\u00DFe"), u"STRASSE");
    // The micro sign, dotless i and long s share their capitals with other letters, so lowering
    // the result would not give them back.
    EXPECT_EQ(toUpperCase(u"\u00FF\u00B5\u0131\u017F"), u"\u0178\u039CIS");
    EXPECT_EQ(toLowerCase(u"\u0178"), u"\u00FF");
    EXPECT_EQ(toUpperCase(u"\uFB01"), u"FI");
    EXPECT_EQ(toLowerCase(u"\u0130"), u"i\u0307");
    // U+01C5 is a title-case letter: it changes in both directions, to U+01C6 and to U+01C4.
    EXPECT_EQ(toLowerCase(u"\u01C5"), u"\u01C6");
    EXPECT_EQ(toUpperCase(u"\u01C5"), u"\u01C4");
    // The multiplication and division signs lie 0x20 apart inside the Latin letter ranges, just as
    // letter pairs do, so a plain range shift would turn one into the other.
    EXPECT_EQ(toUpperCase(u"\u00D7\u00F7"), u"\u00D7\u00F7");
    // Final sigma: at the end of a word it becomes the final form.
    EXPECT_EQ(toLowerCase(u"\u039F\u0394\u039F\u03A3 \u03A3"), u"\u03BF\u03B4\u03BF\u03C2 \u03C3");
    EXPECT_EQ(toLowerCase(u"\u03A3\u0391"), u"\u03C3\u03B1");
    EXPECT_EQ(toUpperCase(u"\u03C2"), u"\u03A3");
    // Scripts outside the tables and surrogate pairs pass through.
    EXPECT_EQ(toUpperCase(u"\u05D0\u4E2D\U0001F600"), u"\u05D0\u4E2D\U0001F600");
}

TEST(StringChars, CharAtCodeRepeat) {
    EXPECT_EQ(charAt(u"abc", 1), u"b");
    EXPECT_EQ(charAt(u"abc", 3), u"");
    EXPECT_EQ(charAt(u"abc", -1), u"");
    EXPECT_EQ(charCodeAt(u"abc", 0), 97);
    // Out of range gives NaN, which is why the code comes back as a floating-point value; charAt
    // gives empty text instead.
    EXPECT_TRUE(std::isnan(charCodeAt(u"abc", 3)));
    EXPECT_TRUE(std::isnan(charCodeAt(u"abc", -1)));
    EXPECT_EQ(fromCharCode(0x41), u"A");
    // A code above 0xFFFF is written as a surrogate pair rather than cut to 16 bits, hence the
    // size of 2 below.
    EXPECT_EQ(fromCharCode(0x1F600), u"\U0001F600");
    EXPECT_EQ(fromCharCode(0x1F600).size(), 2u);
    EXPECT_EQ(repeat(u"ab", 3), u"ababab");
    EXPECT_EQ(repeat(u"ab", 0), u"");
    // A negative count is treated like 0.
    EXPECT_EQ(repeat(u"ab", -1), u"");
}
