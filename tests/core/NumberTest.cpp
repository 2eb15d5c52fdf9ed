/*
 * Checks how numbers become text and text becomes numbers: printing in decimal and other radixes,
 * the strict and the prefix-reading parsers, wrapping to fixed-width integers, fixed-digit
 * rounding, and URI escaping. Expected results sit in tables that a loop feeds to the static
 * functions of Number, which keep no state between cases here. Some tests feed one function's
 * result into its inverse, so an error on either side shows up. Wherever NaN or the sign of zero
 * matters, the comparison goes through expectSameNumber.
 */
#include "platform/core/Number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equality that treats NaN as equal to NaN and tells -0 from +0.
void expectSameNumber(double expected, double actual, const std::string& what) {
    // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct NaN result.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    } else {
        EXPECT_EQ(expected, actual) << what;
        // -0.0 == 0.0 holds, so the line above passes for either zero; only the sign bit tells
        // them apart.
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << what << " sign";
    }
}

}  // namespace

// Expected texts follow Number::toString of the ECMAScript definition.
TEST(NumberToString, MatchesTheScriptRuntime) {
    // The cases sit on both sides of the switches in notation: 999999999999999900000 is still
    // written out while 1e21 gets an exponent, and 1e-6 is written out while 1e-7 is not. Negative
    // zero prints without its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {999999999999999900000.0, "999999999999999900000"},
        {123e-20, "1.23e-18"},
        {1e-7, "1e-7"},
        {1e-6, "0.000001"},
        {0.000001234, "0.000001234"},
        {-2.5e-7, "-2.5e-7"},
        {-0.0, "0"},
        {0.0, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {100, "100"},
        {-1.5, "-1.5"},
        {123456789012345680000.0, "123456789012345680000"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {100.0 / 3.0, "33.333333333333336"},
        {4294967295.0, "4294967295"},
        {1.5e300, "1.5e+300"},
        {0.1, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(Number::toString(c.value)), c.text) << c.text;
        // The narrow-text variant must agree with the 16-bit one for the whole table, so a new
        // case covers both.
        EXPECT_EQ(Number::toAscii(c.value), c.text);
    }
}

TEST(NumberToString, RoundTripsThroughFromString) {
    // Holds the smallest and the largest finite double. 9007199254740993 is 2^53 + 1, which no
    // double can hold, so the literal itself becomes 9007199254740992 and that is the value that
    // makes the trip.
    const double values[] = {0.1 + 0.2, 1e21, 123e-20, 5e-324, 1.7976931348623157e308, 2.0 / 3.0,
                             -7.123456789e-10, 9007199254740993.0, 1e-6, 1e-7};
    for (double v : values) EXPECT_EQ(Number::fromString(Number::toString(v)), v) << v;
}

TEST(NumberToString, Radix) {
    // A radix other than 10 never switches to an exponent here: 1e21 in base 16 is written in
    // full. Digits above 9 are lower-case letters, up to z for 35, and NaN and the infinities
    // ignore the radix.
    const struct {
        double value;
        int radix;
        const char* text;
    } cases[] = {
        {255, 16, "ff"},
        {0x7af00, 16, "7af00"},
        {0, 16, "0"},
        {-255, 16, "-ff"},
        {255, 2, "11111111"},
        {0.5, 2, "0.1"},
        {35, 36, "z"},
        {1e21, 16, "3635c9adc5dea00000"},
        {4294967295.0, 16, "ffffffff"},
        {0.1, 10, "0.1"},
        {kNaN, 16, "NaN"},
        {-kInf, 2, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(Number::toString(c.value, c.radix)), c.text) << c.text;
    // 1 and 37 are the nearest values outside the accepted radix range of 2 to 36.
    EXPECT_THROW(Number::toString(1, 1), RangeError);
    EXPECT_THROW(Number::toString(1, 37), RangeError);
}

TEST(NumberToString, RadixFractionReadsBack) {
    // A fraction written in base 2 or 16 has exactly the digits the double holds.
    const double values[] = {3.14159, 0.1, 1.0 / 3.0, 12345.678};
    for (double v : values) {
        String hex = Number::toString(v, 16);
        size_t dot = hex.find(u'.');
        // Must stop the test when there is no point: npos + 1 wraps to 0, and the loop below would
        // then read the integer digits as a fraction.
        ASSERT_NE(dot, String::npos);
        double back = Number::parseInt(hex.substr(0, dot), 16);
        // The first digit after the point counts sixteenths, the next 256ths, and so on. For 0.1
        // the text begins 0.19, which adds 1/16 and then 9/256. A partial sum is a leading part of
        // the double's own bits, so nothing is rounded and the exact comparison at the end is
        // fair.
        double scale = 1.0 / 16;
        for (size_t i = dot + 1; i < hex.size(); ++i, scale /= 16)
            back += Number::parseInt(hex.substr(i, 1), 16) * scale;
        EXPECT_EQ(back, v) << toUtf8(hex);
    }
}

// StringToNumber of the ECMAScript definition.
TEST(NumberFromString, FollowsStringToNumber) {
    // The whole text must be a number once white space is trimmed, so trailing letters or an
    // unfinished exponent give NaN, whereas blank text gives 0. Hex takes no sign. Too large an
    // exponent gives infinity and too small a one gives 0, but a zero mantissa stays 0 whatever
    // its exponent.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"", 0},
        {u"   ", 0},
        {u" 42 ", 42},
        {u"\u00A0\uFEFF7\u2028", 7},
        {u"-12.5e2", -1250},
        {u"+.5", 0.5},
        {u"5.", 5},
        {u"1e-7", 1e-7},
        {u"0x1F", 31},
        {u"0X1f", 31},
        {u"-0x1F", kNaN},
        {u"0x", kNaN},
        {u"0xG", kNaN},
        {u"Infinity", kInf},
        {u"-Infinity", -kInf},
        {u"infinity", kNaN},
        {u"1e", kNaN},
        {u"1e+", kNaN},
        {u".", kNaN},
        {u"12px", kNaN},
        {u"1 2", kNaN},
        {u"-0", -0.0},
        {u"1e400", kInf},
        {u"-1e400", -kInf},
        {u"1e-400", 0},
        {u"0.0000e999999999999", 0},
        {u"00012", 12},
        {u"\u0661", kNaN},  // Arabic-Indic digit one is not a decimal digit here
        {u"0.30000000000000004", 0.1 + 0.2},
    };
    for (const auto& c : cases) expectSameNumber(c.value, Number::fromString(c.text), toUtf8(c.text));
}

TEST(NumberIntegers, ToInt32ToUint32ToInteger) {
    // The fraction is dropped towards zero, then the value is taken modulo 2^32. 1e21 is
    // 3635c9adc5dea00000 in hex; its low 32 bits, dea00000, are 3735027712 unsigned, and less 2^32
    // that is -559939584 signed. NaN and the infinities become 0.
    const struct {
        double value;
        int32_t i32;
        uint32_t u32;
    } cases[] = {
        {4294967296.5, 0, 0},
        {2147483648.0, -2147483647 - 1, 2147483648u},
        {-1, -1, 4294967295u},
        {-1.9, -1, 4294967295u},
        {1.9, 1, 1},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
        {4294967297.0, 1, 1},
        {-4294967297.0, -1, 4294967295u},
        {1e21, -559939584, 3735027712u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number::toInt32(c.value), c.i32) << c.value;
        EXPECT_EQ(Number::toUint32(c.value), c.u32) << c.value;
    }
    // 65537 is 2^16 + 1, so 1 is left after wrapping to 16 bits.
    EXPECT_EQ(Number::toUint16(65537), 1);
    expectSameNumber(0, Number::toInteger(kNaN), "NaN");
    expectSameNumber(-3, Number::toInteger(-3.7), "-3.7");
    // Unlike the wrapping conversions, toInteger returns a double and can therefore keep the sign
    // of a zero and an infinity. Only NaN turns into plain 0.
    expectSameNumber(-0.0, Number::toInteger(-0.5), "-0.5");
    expectSameNumber(kInf, Number::toInteger(kInf), "inf");
    EXPECT_TRUE(Number::isInteger(3));
    EXPECT_FALSE(Number::isInteger(3.5));
    EXPECT_FALSE(Number::isInteger(kInf));
}

TEST(NumberParse, ParseInt) {
    // Radix 0 or NaN means the text decides: 0x selects 16, anything else 10, so 08 is 8 and not
    // octal. Reading stops at the first character that is no digit of the radix, which is why 0x1f
    // in radix 10 is 0; no digit at all gives NaN. Sixteen f digits are 2^64 - 1, which rounds to
    // 2^64 as a double.
    const struct {
        const char16_t* text;
        double radix;
        double value;
    } cases[] = {
        {u"0x1f", 0, 31},
        {u"08", 0, 8},
        {u"  -42px", 0, -42},
        {u"0x1f", 16, 31},
        {u"0x1f", 10, 0},
        {u"1f", 16, 31},
        {u"z", 36, 35},
        {u"101", 2, 5},
        {u"2", 2, kNaN},
        {u"12", 1, kNaN},
        {u"12", 37, kNaN},
        {u"12", kNaN, 12},
        {u"", 0, kNaN},
        {u"-", 0, kNaN},
        {u"0x", 0, kNaN},
        {u"-0", 0, -0.0},
        {u"3.9", 0, 3},
        {u"1e3", 0, 1},
        {u"\u3000 7", 0, 7},
        {u"123456789012345678901234567890", 0, 1.2345678901234568e29},
        {u"ffffffffffffffff", 16, 18446744073709551616.0},
    };
    for (const auto& c : cases)
        expectSameNumber(c.value, Number::parseInt(c.text, c.radix), toUtf8(c.text));
}

TEST(NumberParse, ParseFloat) {
    // Takes the longest leading part that is a number, where fromString would reject the text. In
    // 1e+ the exponent has no digits, so only the 1 counts. There is no hex form: 0x10 stops at
    // the x and gives 0.
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"3.14abc", 3.14},
        {u"  -.5e-3x", -0.0005},
        {u"1e", 1},
        {u"1e+", 1},
        {u"1.e2", 100},
        {u".", kNaN},
        {u"abc", kNaN},
        {u"", kNaN},
        {u"-Infinityx", -kInf},
        {u"0x10", 0},
        {u"-0", -0.0},
        {u"1e1000", kInf},
    };
    for (const auto& c : cases) expectSameNumber(c.value, Number::parseFloat(c.text), toUtf8(c.text));
}

// Number.prototype.toFixed: n with n / 10^f - x closest to zero, the larger n on a tie.
TEST(NumberToFixed, RoundsTheExactValue) {
    // Rounding works on the value the double really holds: 1.005 and 1.45 are stored slightly
    // below their written form and round down, while 1.25 is exact, a true tie, and goes to 1.3.
    // The sign is set aside first, so -1.25 gives -1.3. A tiny negative value keeps its minus sign
    // as -0.00, but -0.0 does not. From 1e21 on the result is the plain toString text.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.005, 2, "1.00"},
        {1e21, 2, "1e+21"},
        {-1e21, 2, "-1e+21"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {1.25, 1, "1.3"},
        {-1.25, 1, "-1.3"},
        {1.45, 1, "1.4"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.0000001, 2, "-0.00"},
        {123.456, 0, "123"},
        {99.996, 2, "100.00"},
        {9.5, 0, "10"},
        {0.000001, 7, "0.0000010"},
        {1e20, 2, "100000000000000000000.00"},
        {kNaN, 2, "NaN"},
        {kInf, 2, "Infinity"},
        {0.1, 20, "0.10000000000000000555"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(Number::toFixed(c.value, c.digits)), c.text) << c.value << " " << c.digits;
    EXPECT_THROW(Number::toFixed(1, -1), RangeError);
    EXPECT_THROW(Number::toFixed(1, 101), RangeError);
    // One digit, the point and 100 decimals make 102 characters, at the upper end of the allowed
    // digit count.
    EXPECT_EQ(Number::toFixed(1, 100).size(), 102u);
}

TEST(NumberUri, EncodeComponent) {
    // One escape stands for one UTF-8 byte, so U+1F600, two units here, becomes four escapes. The
    // row starting at U+0001 walks the edges where the encoding grows from one to two to three
    // bytes.
    const struct {
        const char16_t* text;
        const char* encoded;
    } cases[] = {
        {u"a b&c=d/\u00E9\U0001F600", "a%20b%26c%3Dd%2F%C3%A9%F0%9F%98%80"},
        {u"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {u";/?:@&=+$,#", "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23"},
        {u"\u0001\u007F\u0080\u07FF\u0800\uFFFF", "%01%7F%C2%80%DF%BF%E0%A0%80%EF%BF%BF"},
        {u"%", "%25"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(Number::encodeURIComponent(c.text)), c.encoded);
        EXPECT_EQ(Number::decodeURIComponent(S(c.encoded)), c.text);
    }
    // Built by count because a literal passed as a pointer would end at its NUL and arrive empty.
    EXPECT_EQ(toUtf8(Number::encodeURIComponent(String(1, u'\0'))), "%00");
    EXPECT_EQ(toUtf8(Number::encodeURI(u"http://x.y/a b?q=1&r=\u00E9#f")), "http://x.y/a%20b?q=1&r=%C3%A9#f");
    // decodeURI leaves escapes of reserved characters as they were, down to the case of their hex
    // digits, so an escaped ; or / cannot turn into a separator. Only the space is decoded.
    EXPECT_EQ(Number::decodeURI(u"%3B%20%2f"), u"%3B %2f");
}

TEST(NumberUri, ErrorsAreUriErrors) {
    // A high half alone, a low half alone, and a high half followed by an ordinary letter: none of
    // them has a UTF-8 form.
    const String badEncode[] = {String(1, char16_t(0xD800)), String(1, char16_t(0xDC00)),
                                String(u"a") + char16_t(0xD83D) + u"b"};
    for (const auto& s : badEncode) {
        EXPECT_THROW(Number::encodeURIComponent(s), URIError);
        // EXPECT_THROW checks the type but gives no access to the object, so the name is read in a
        // handler, and ADD_FAILURE covers the case where nothing is thrown.
        try {
            Number::encodeURI(s);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.name, u"URIError");
        }
    }
    // Covers escapes cut short or with non-hex digits, missing or unescaped continuation bytes, a
    // continuation byte with no lead, overlong forms, an encoded surrogate, and a value above
    // U+10FFFF.
    const char16_t* badDecode[] = {u"%", u"%4", u"%G0", u"%C3", u"%C3%2", u"%C3A9", u"%C3%41",
                                   u"%80", u"%C0%80", u"%ED%A0%80", u"%F4%90%80%80", u"%FF", u"%E0%80%80"};
    for (const char16_t* s : badDecode) EXPECT_THROW(Number::decodeURIComponent(s), URIError) << toUtf8(s);
    // Lower-case hex digits are accepted, and + stays a plus rather than becoming a space.
    EXPECT_EQ(Number::decodeURIComponent(u"%41%c3%a9%f0%9f%98%80+"), u"A\u00E9\U0001F600+");
}
