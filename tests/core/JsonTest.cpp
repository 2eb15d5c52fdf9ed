/*
 * Pins down the JSON reader and writer: what values come out of a text, where errors are placed,
 * which limits hold, and how values are written. Failing inputs go through syntaxErrorOf, which
 * returns the message so that tests can look for the position in it. Parsing is checked from both
 * UTF-8 and UTF-16 text. The last test joins the two halves by parsing what was written and
 * comparing the data.
 */
#include "platform/core/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {

// Structural equality over parsed data (numbers by value, with NaN equal to itself).
String syntaxErrorOf(std::string_view text) {
    // Only SyntaxError is caught. Any other exception escapes and fails the calling test.
    try {
        parseJson(text);
    } catch (const SyntaxError& e) {
        EXPECT_EQ(e.name, u"SyntaxError");
        return e.message;
    }
    // Records the failure without stopping, so the remaining cases of a table still run. The empty
    // message returned then fails the caller's position check as well.
    ADD_FAILURE() << "no SyntaxError for " << text;
    return {};
}

}  // namespace

TEST(JsonParse, BuildsValues) {
    Value v = parseJson(std::string_view(
        R"( {"text":"caf\u00e9 \ud83d\ude00 \"q\" \\ \/ \b\f\n\r\t","n":-12.5e1,"i":42,"big":12345678901234567890,)"
        R"("t":true,"f":false,"z":null,"list":[1,[2,[]],{}],"neg0":-0.0,"e":1E2} )"));
    ASSERT_TRUE(v.isObject());
    // Keys come back in the order of the text, not sorted.
    EXPECT_EQ(v.keys(), (std::vector<String>{u"text", u"n", u"i", u"big", u"t", u"f", u"z", u"list", u"neg0", u"e"}));
    EXPECT_EQ(v.get(u"text").asString(), u"caf\u00E9 \U0001F600 \"q\" \\ / \b\f\n\r\t");
    EXPECT_EQ(v.get(u"n").asNumber(), -125);
    EXPECT_EQ(v.get(u"i").asNumber(), 42);
    // The integer is beyond 2^53, so it is rounded to the nearest double, and the shortest digits
    // that identify that double end in zeros.
    EXPECT_EQ(v.get(u"big").toString(), u"12345678901234567000");
    EXPECT_TRUE(v.get(u"t").asBoolean());
    EXPECT_FALSE(v.get(u"f").asBoolean());
    EXPECT_TRUE(v.get(u"z").isNull());
    EXPECT_TRUE(v.get(u"absent").isUndefined());
    EXPECT_EQ(v.get(u"list").length(), 3u);
    EXPECT_EQ(v.get(u"list").at(1).at(1).length(), 0u);
    EXPECT_TRUE(v.get(u"list").at(2).isObject());
    // Negative zero compares equal to zero, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(v.get(u"neg0").asNumber()));
    EXPECT_EQ(v.get(u"e").asNumber(), 100);

    // Covers bare scalars at the top level, whitespace on both sides, a leading UTF-8 byte order
    // mark that is skipped, and a three-byte character that becomes one UTF-16 unit.
    const struct {
        std::string_view text;
        Value expected;
    } scalars[] = {
        {"0", Value(0)}, {" \t\r\n7\n", Value(7)}, {"\"\"", Value(u"")}, {"null", Value(nullptr)},
        {"1e-7", Value(1e-7)}, {"\xEF\xBB\xBF[]", Value::array()}, {"\"\xE2\x82\xAC\"", Value(u"\u20AC")},
    };
    for (const auto& c : scalars) EXPECT_TRUE(parseJson(c.text).sameData(c.expected)) << c.text;
    EXPECT_EQ(parseJson(u"{\"\u00E9\":\"\u4E2D\"}").get(u"\u00E9").asString(), u"\u4E2D");
}

TEST(JsonParse, DuplicateKeysKeepFirstPlaceAndLastValue) {
    Value v = parseJson(std::string_view(R"({"a":1,"b":2,"a":3})"));
    EXPECT_EQ(v.keys(), (std::vector<String>{u"a", u"b"}));
    EXPECT_EQ(v.get(u"a").asNumber(), 3);
    // Also past the size where objects switch to the hashed index.
    std::string big = "{";
    // Leaves a trailing comma on purpose, so that the repeated k5 can follow and close the object.
    for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    big += "\"k5\":\"again\"}";
    Value b = parseJson(std::string_view(big));
    // 41 members are written but one repeats a key, so 40 remain; k5 keeps index 5 with its new
    // value.
    EXPECT_EQ(b.asObject().size(), 40u);
    EXPECT_EQ(b.keys()[5], u"k5");
    EXPECT_EQ(b.get(u"k5").asString(), u"again");
    EXPECT_EQ(b.get(u"k39").asNumber(), 39);
}

TEST(JsonParse, ErrorsAreSyntaxErrorsWithPositions) {
    // Positions count from 0 and point at the first character that cannot continue the text: in
    // "01" that is the 1. When the text just stops, as in "[1,2", the position is its length, 4.
    const struct {
        std::string_view text;
        int position;
    } cases[] = {
        {"", 0},           {"tru x", 3},      {"[1,2", 4},        {"  {\"a\" 1}", 7}, {"[1]x", 3},
        {"[1,]", 3},       {"01", 1},         {"{'a':1}", 1},     {"NaN", 0},         {"\"\t\"", 1},
        {"/* */1", 0},     {"[\"\xff\"]", 2}, {"{\"a\":1,}", 7},  {"\"abc", 4},       {"[1 2]", 3},
    };
    for (const auto& c : cases) {
        String msg = syntaxErrorOf(c.text);
        EXPECT_NE(msg.find(u"position " + Value(c.position).toString()), String::npos)
            << c.text << " -> " << toUtf8(msg);
    }
    // Positions count UTF-16 code units of the text as given, not UTF-8 bytes.
    try {
        // The accented letter is unit 2 and the emoji takes units 3 and 4, so the quote is 5, the
        // comma 6, the space 7 and the stray x 8. Counted in UTF-8 bytes it would be 11.
        parseJson(u"[\"\u00E9\U0001F600\", x]");
        ADD_FAILURE();
    } catch (const SyntaxError& e) {
        EXPECT_NE(e.message.find(u"position 8"), String::npos) << toUtf8(e.message);
    }
}

TEST(JsonParse, RawNulIsRefusedWherever) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal. Built from a plain pointer, "123\0"
    // would end before the NUL and parse as a valid number.
    const struct {
        std::string_view text;
        int position;
    } cases[] = {
        {"123\0"sv, 3}, {"{\"a\":1}\0{{{"sv, 7}, {"\0"sv, 0}, {"[\"a\0b\"]"sv, 3}, {"[1,\0 2]"sv, 3},
    };
    for (const auto& c : cases) {
        String msg = syntaxErrorOf(c.text);
        EXPECT_NE(msg.find(u"position " + Value(c.position).toString()), String::npos) << toUtf8(msg);
    }
}

TEST(JsonParse, ErrorMessagesNeverQuoteTheText) {
    // The marker word sits before, at or after the point of failure, as value, key, string or
    // stray text, so any echo of the input would show up.
    const std::string_view cases[] = {
        "[1,SECRETword]", "{\"token\":\"SECRET", "\"SECRET\x01\"", "tSECRET", "{\"a\":1}SECRET", "[SECRET'x",
        "-SECRET", "{\"SECRET\" 1}",
    };
    for (std::string_view text : cases) {
        String msg = syntaxErrorOf(text);
        EXPECT_EQ(msg.find(u"SECRET"), String::npos) << toUtf8(msg);
        EXPECT_EQ(msg.find(u"last read"), String::npos) << toUtf8(msg);
        // The message must still be useful: it leaves out the text but gives the place.
        EXPECT_NE(msg.find(u"position "), String::npos) << toUtf8(msg);
    }
}

TEST(JsonParse, NestingIsBounded) {
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    // Exactly the limit is accepted; one level more is refused below.
    Value ok = parseJson(std::string_view(nested(kMaxJsonDepth)));
    int depth = 0;
    for (Value v = ok; v.isArray() && v.length() > 0; v = v.at(0)) ++depth;
    // The loop stops at the innermost array, which is empty and so not counted, hence one less
    // than the limit.
    EXPECT_EQ(depth, kMaxJsonDepth - 1);
    String msg = syntaxErrorOf(nested(kMaxJsonDepth + 1));
    // Counting from 0, position 512 is the 513th bracket, the first one past a limit of 512.
    EXPECT_NE(msg.find(u"position 512"), String::npos) << toUtf8(msg);
    // Far deeper input is refused the same way, without exhausting the stack.
    std::string huge = std::string(200000, '[') + std::string(200000, '{');
    syntaxErrorOf(huge);
    std::string objects;
    // None of these objects is closed, so the parser meets the depth limit long before it could
    // notice the missing ends.
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    syntaxErrorOf(objects);
}

// Expected texts are JSON.stringify's.
TEST(JsonStringify, FollowsTheRuntime) {
    Value fn = Value::function([](const std::vector<Value>&) { return Value(); });
    // Undefined and functions depend on where they stand: in the array they become null to keep
    // the later indexes, while as members b and h they vanish with their keys. NaN and infinity
    // become null, and negative zero loses its sign.
    Value v = Value::object({
        {u"a", Value::array({Value(1), Value(u"x"), Value(nullptr), Value(), fn})},
        {u"b", Value()},
        {u"c", Value(std::numeric_limits<double>::quiet_NaN())},
        {u"d", Value(std::numeric_limits<double>::infinity())},
        {u"e", Value(-0.0)},
        {u"f", Value(1e21)},
        {u"g", Value(u"\u2028\u00E9")},
        {u"h", fn},
        {u"i", Value(0.1 + 0.2)},
        {u"j", Value::object()},
    });
    EXPECT_EQ(stringifyJson(v),
              u"{\"a\":[1,\"x\",null,null,null],\"c\":null,\"d\":null,\"e\":0,\"f\":1e+21,"
              u"\"g\":\"\u2028\u00E9\",\"i\":0.30000000000000004,\"j\":{}}");

    // Surrogates are escaped only when unpaired: a low one followed by a high one is not a pair,
    // so both are written as escapes, while the emoji goes out as it is. A top-level undefined or
    // function gives empty text, not null.
    const struct {
        Value v;
        const char16_t* text;
    } cases[] = {
        {Value(u"\"\\\b\f\n\r\t\u0001\u001F\u007F/"), u"\"\\\"\\\\\\b\\f\\n\\r\\t\\u0001\\u001f\u007F/\""},
        {Value(String(1, u'\0')), u"\"\\u0000\""},
        {Value(String(1, char16_t(0xD800))), u"\"\\ud800\""},
        {Value(String(u"a") + char16_t(0xDFFF) + char16_t(0xD83D)), u"\"a\\udfff\\ud83d\""},
        {Value(u"\U0001F600"), u"\"\U0001F600\""},
        {Value(true), u"true"},
        {Value(nullptr), u"null"},
        {Value(-1.5e-7), u"-1.5e-7"},
        {Value(), u""},
        {fn, u""},
        {Value::array(), u"[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(stringifyJson(c.v), c.text) << toUtf8(c.text);
}

TEST(JsonStringify, LoneSurrogatesCanGoAsTheReplacementCharacter) {
    // The first high and the first low surrogate. Each case keeps them apart or in the wrong
    // order, so that none forms a valid pair.
    const char16_t hi = 0xD800, lo = 0xDC00;
    const struct {
        Value v;
        String text;
    } cases[] = {
        {Value(String(1, hi)), u"\"\uFFFD\""},
        {Value(String{u'a', lo, u'"', hi}), u"\"a\uFFFD\\\"\uFFFD\""},
        {Value(u"\U0001F600\n"), u"\"\U0001F600\\n\""},
        {Value::object({{String{u'k', hi}, Value(String{lo})}}), u"{\"k\uFFFD\":\"\uFFFD\"}"},
    };
    for (const auto& c : cases) {
        // The replacement applies to keys as well as values, as the last case shows.
        const String written = stringifyJson(c.v, u"", LoneSurrogates::replace);
        EXPECT_EQ(written, c.text) << toUtf8(c.text);
        EXPECT_NO_THROW(parseJson(written));
    }
    // The runtime's form stays the default.
    EXPECT_EQ(stringifyJson(Value(String(1, hi))), u"\"\\ud800\"");
}

TEST(JsonStringify, IndentLikeTheGapArgument) {
    Value v = Value::object({{u"a", Value::array({Value(1), Value(2)})},
                             {u"b", Value::object()},
                             {u"c", Value::object({{u"x", Value()}})}});
    // Member c holds only an undefined value, so nothing is written inside it and it closes on the
    // same line, like the empty b.
    EXPECT_EQ(stringifyJson(v, u"  "),
              u"{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {},\n  \"c\": {}\n}");
    // At most ten characters of the gap are used: the twelve given here are cut after j.
    EXPECT_EQ(stringifyJson(Value::array({Value(1)}), u"abcdefghijkl"), u"[\nabcdefghij1\n]");
    EXPECT_EQ(stringifyJson(Value::array({Value::array()}), u"\t"), u"[\n\t[]\n]");
}

TEST(JsonStringify, CyclesAndDepth) {
    Value o = Value::object();
    // The object now holds itself, which the writer must detect rather than follow until the depth
    // limit; the exception type tells the two apart.
    o.set(u"self", o);
    EXPECT_THROW(stringifyJson(o), TypeError);
    Value a = Value::array();
    // Here the cycle is indirect, from the array through an object and back to the array.
    a.push(Value::object({{u"back", a}}));
    EXPECT_THROW(stringifyJson(a), TypeError);
    o.remove(u"self");  // reference cycles are never freed: break them
    a.asArray().clear();
    // A shared but acyclic reference is written twice.
    Value shared = Value::object({{u"k", Value(1)}});
    // The same object on two separate branches is no cycle, so only the containers currently open
    // may count, not all those seen before.
    EXPECT_EQ(stringifyJson(Value::array({shared, shared})), u"[{\"k\":1},{\"k\":1}]");
    Value deep = Value::array();
    // Copying a Value that holds an array shares the array, so pushing through cur extends the
    // chain that hangs from deep.
    Value cur = deep;
    for (int i = 0; i < kMaxJsonDepth + 5; ++i) {
        Value next = Value::array();
        cur.push(next);
        cur = next;
    }
    // The chain has no cycle and is merely too deep, hence RangeError and not TypeError.
    EXPECT_THROW(stringifyJson(deep), RangeError);
}

TEST(JsonRoundTrip, ParseOfStringifyGivesTheSameData) {
    // The first two literals join into one text; no comma separates them.
    const std::string_view texts[] = {
        R"({"status":"ok","count":3,"items":[{"word":"teh","fromPos":0,"toPos":3,"suggestions":["the","ten"]},)"
        R"({"word":"\u00e9t\u00e9","score":0.75,"flags":[true,false,null]}],"meta":{"ms":1.5e-7,"big":1e300}})",
        R"([[],{},"",0,-1,"\n\u0000\u001f\ud83d\ude00"])",
        R"("just a string")",
    };
    for (auto text : texts) {
        Value v = parseJson(text);
        // Run both compact and indented, since the added whitespace must not change the data.
        for (StringView gap : {StringView(u""), StringView(u"  ")}) {
            String once = stringifyJson(v, gap);
            Value back = parseJson(once);
            EXPECT_TRUE(v.sameData(back)) << text;
            // Writing the parsed copy again must give identical text, which also catches changes
            // in key order or number form.
            EXPECT_EQ(stringifyJson(back, gap), once);
        }
    }
}
