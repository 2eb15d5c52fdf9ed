/*
 * Pins down how one dynamically typed value converts, compares and holds members, as script code
 * would see it. Tables drive the conversions and the structural comparison, while the other tests
 * walk a single value through a sequence of writes and reads whose order matters. Arrays, objects
 * and functions are shared by reference, so a copy sees later changes, whereas plain values
 * compare by content. Conversions accept whatever kind they are given, but the checked accessors
 * throw on the wrong one.
 */
#include "platform/core/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Error.hpp"

using namespace platform;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// ToBoolean, ToNumber, ToString and typeof of the ECMAScript definitions.
TEST(ValueConversions, FollowTheRuntime) {
    // Each row holds a value and what the four conversions must give for it. Arrays turn into
    // numbers by way of their text: the one holding 5 joins to "5" and so reads as 5, the empty
    // one joins to "" and reads as 0, and "1,,,x,2,3" is no number, so NaN. In that join undefined
    // and null leave empty places and the inner array is flattened into the same commas.
    const struct {
        Value v;
        bool boolean;
        double number;
        const char16_t* text;
        const char16_t* type;
    } cases[] = {
        {Value(), false, kNaN, u"undefined", u"undefined"},
        {Value(nullptr), false, 0, u"null", u"object"},
        {Value(true), true, 1, u"true", u"boolean"},
        {Value(false), false, 0, u"false", u"boolean"},
        {Value(0), false, 0, u"0", u"number"},
        {Value(-0.0), false, -0.0, u"0", u"number"},
        {Value(kNaN), false, kNaN, u"NaN", u"number"},
        {Value(0.1 + 0.2), true, 0.1 + 0.2, u"0.30000000000000004", u"number"},
        {Value(-kInf), true, -kInf, u"-Infinity", u"number"},
        {Value(u""), false, 0, u"", u"string"},
        {Value(u"false"), true, kNaN, u"false", u"string"},
        {Value(u" 12 "), true, 12, u" 12 ", u"string"},
        {Value(u"0x10"), true, 16, u"0x10", u"string"},
        {Value(u"0"), true, 0, u"0", u"string"},
        {Value::array(), true, 0, u"", u"object"},
        {Value::array({Value(5)}), true, 5, u"5", u"object"},
        {Value::array({Value(1), Value(), Value(nullptr), Value(u"x"), Value::array({Value(2), Value(3)})}), true,
         kNaN, u"1,,,x,2,3", u"object"},
        {Value::object(), true, kNaN, u"[object Object]", u"object"},
        {Value::function([](const std::vector<Value>&) { return Value(); }), true, kNaN,
         u"function Function() {}", u"function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(c.v.toBoolean(), c.boolean);
        double n = c.v.toNumber();
        // NaN is unequal even to itself, so an equality check would fail on the very rows that
        // expect it.
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(n));
        } else {
            EXPECT_EQ(n, c.number);
            // Equality takes 0.0 and -0.0 for the same number. Only the sign bit shows that the
            // -0.0 row kept its sign, which its text "0" drops.
            EXPECT_EQ(std::signbit(n), std::signbit(c.number));
        }
        EXPECT_EQ(c.v.toString(), c.text);
        EXPECT_EQ(c.v.typeOf(), c.type);
    }
    // The 32-bit conversions wrap modulo 2^32: -1 becomes 4294967295, and 4294967296.5 is cut to
    // 2^32, which wraps to 0. Undefined goes through NaN, which also ends as 0.
    EXPECT_EQ(Value(u"-1").toUint32(), 4294967295u);
    EXPECT_EQ(Value(u"-30").toInt32(), -30);
    EXPECT_EQ(Value(4294967296.5).toInt32(), 0);
    EXPECT_EQ(Value().toInt32(), 0);
}

TEST(ValueConversions, CyclicArrayJoinsWithoutRecursing) {
    Value a = Value::array({Value(1)});
    // The pushed copy refers to the same array, so the array now holds itself. Joining must notice
    // this and write an empty place, giving "1,,2"; following the reference would never end.
    a.push(a);
    a.push(Value(2));
    EXPECT_EQ(a.toString(), u"1,,2");
    a.asArray().clear();  // reference cycles are never freed: break it
}

TEST(ValueTypes, TypeTestsAndCheckedAccess) {
    Value s(u"abc");
    EXPECT_TRUE(s.isString());
    EXPECT_EQ(s.type(), Value::Type::String);
    EXPECT_EQ(s.asString(), u"abc");
    // Checked access never converts. The text "true" is refused as a boolean below, although
    // toBoolean would accept it.
    EXPECT_THROW(s.asNumber(), TypeError);
    EXPECT_THROW(Value(1).asString(), TypeError);
    EXPECT_THROW(Value().asObject(), TypeError);
    EXPECT_THROW(Value(nullptr).asArray(), TypeError);
    EXPECT_THROW(Value(u"true").asBoolean(), TypeError);
    EXPECT_EQ(Value(3u).asNumber(), 3);
    EXPECT_EQ(Value(-3L).asNumber(), -3);
    // Every whole number up to 2^53 fits a double exactly, so this 64-bit integer arrives without
    // rounding.
    EXPECT_EQ(Value(1ull << 53).asNumber(), 9007199254740992.0);
    EXPECT_TRUE(Value(nullptr).isNullish());
    EXPECT_TRUE(Value().isNullish());
    EXPECT_FALSE(Value(0).isNullish());
    EXPECT_EQ(Value::object().type(), Value::Type::Object);
    EXPECT_EQ(Value::array().type(), Value::Type::Array);
}

TEST(ValueMembers, ObjectsKeepInsertionOrderAndTellAbsentFromNull) {
    Value o = Value::object({{u"b", Value(1)}, {u"a", Value(nullptr)}});
    o.set(u"c", Value(u"x"));
    o.set(u"b", Value(2));  // keeps its place
    EXPECT_EQ(o.keys(), (std::vector<String>{u"b", u"a", u"c"}));
    EXPECT_EQ(o.get(u"b").asNumber(), 2);
    // A stored null and a missing key read differently, null against undefined, and has() tells
    // them apart without looking at the value.
    EXPECT_TRUE(o.get(u"a").isNull());
    EXPECT_TRUE(o.get(u"zzz").isUndefined());
    EXPECT_TRUE(o.has(u"a"));
    EXPECT_FALSE(o.has(u"zzz"));
    // The result says whether a member was there, so a second removal of the same key reports
    // false. The members left keep their order.
    EXPECT_TRUE(o.remove(u"b"));
    EXPECT_FALSE(o.remove(u"b"));
    EXPECT_EQ(o.keys(), (std::vector<String>{u"a", u"c"}));
    // A copy is a reference to the same object.
    Value alias = o;
    alias.set(u"d", Value(true));
    EXPECT_TRUE(o.get(u"d").asBoolean());
    EXPECT_TRUE(alias.strictEquals(o));
    // Two empty objects look alike but are separate, and strict equality compares references.
    EXPECT_FALSE(Value::object().strictEquals(Value::object()));
}

TEST(ValueMembers, LargeObjectsStayConsistentThroughTheIndex) {
    ValueObject o;
    const int n = 300;
    for (int i = 0; i < n; ++i) o.set(u"k" + Value(i).toString(), Value(i));
    // Every seventh key is written again with its number negated. The size check below then proves
    // that no overwrite added a second member under the same key.
    for (int i = 0; i < n; i += 7) o.set(u"k" + Value(i).toString(), Value(-i));  // overwrite in place
    ASSERT_EQ(o.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        const Value* v = o.find(u"k" + Value(i).toString());
        // A key that is absent gives a null pointer, so the test has to stop here before the value
        // is read.
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->asNumber(), i % 7 == 0 ? -i : i);
    }
    EXPECT_EQ(o.find(u"k300"), nullptr);
    // Removing the 150 even keys shifts the places of those left. The lookups that follow fail if
    // the index still points at the old places.
    for (int i = 0; i < n; i += 2) EXPECT_TRUE(o.remove(u"k" + Value(i).toString()));
    EXPECT_EQ(o.size(), size_t(n / 2));
    for (int i = 0; i < n; ++i) EXPECT_EQ(o.has(u"k" + Value(i).toString()), i % 2 == 1) << i;
    // A removed key that is set again counts as new and goes to the end, so k1, the first
    // survivor, now leads.
    o.set(u"k0", Value(u"back"));
    EXPECT_EQ(o.members().back().first, u"k0");
    EXPECT_EQ(o.members().front().first, u"k1");
    o.clear();
    EXPECT_EQ(o.size(), 0u);
    EXPECT_FALSE(o.has(u"k1"));
}

TEST(ValueMembers, ArraysAndStrings) {
    Value a = Value::array({Value(10), Value(20)});
    EXPECT_EQ(a.get(u"length").asNumber(), 2);
    EXPECT_EQ(a.get(u"1").asNumber(), 20);
    EXPECT_TRUE(a.get(u"2").isUndefined());
    // Only the plain decimal form of an index names an element; "01" is another key and does not
    // reach element 1.
    EXPECT_TRUE(a.get(u"01").isUndefined());
    EXPECT_TRUE(a.has(u"0"));
    EXPECT_FALSE(a.has(u"2"));
    // Writing past the end grows the array to index + 1, here 5, and the skipped places 2 and 3
    // read as undefined. The next push therefore lands at index 5.
    a.set(u"4", Value(50));
    EXPECT_EQ(a.length(), 5u);
    EXPECT_TRUE(a.at(3).isUndefined());
    EXPECT_TRUE(a.at(99).isUndefined());
    a.push(Value(60));
    EXPECT_EQ(a.at(5).asNumber(), 60);
    // A shorter length drops the elements beyond it. A negative or fractional length is refused
    // instead of being rounded.
    a.set(u"length", Value(1));
    EXPECT_EQ(a.length(), 1u);
    EXPECT_THROW(a.set(u"length", Value(-1)), RangeError);
    EXPECT_THROW(a.set(u"length", Value(1.5)), RangeError);
    // This index would need a length of 4294967295. It is refused with a RangeError, while a name
    // that is no index gives a TypeError.
    EXPECT_THROW(a.set(u"4294967294", Value(1)), RangeError);
    EXPECT_THROW(a.set(u"name", Value(1)), TypeError);
    // Removing an element empties its place without closing the gap, so the length stays 1.
    EXPECT_TRUE(a.remove(u"0"));
    EXPECT_EQ(a.length(), 1u);
    EXPECT_TRUE(a.at(0).isUndefined());
    EXPECT_EQ(Value::array({Value(1), Value(2)}).keys(), (std::vector<String>{u"0", u"1"}));

    Value s(u"h\u00E9");
    // Strings count and index UTF-16 code units, and the accented letter takes one.
    EXPECT_EQ(s.length(), 2u);
    EXPECT_EQ(s.get(u"length").asNumber(), 2);
    EXPECT_EQ(s.get(u"1").asString(), u"\u00E9");
    EXPECT_TRUE(s.get(u"2").isUndefined());
    // A number has no members: reading one gives undefined and its length is 0, but writing or
    // pushing throws, so a lost write cannot go unnoticed.
    EXPECT_TRUE(Value(5).get(u"x").isUndefined());
    EXPECT_EQ(Value(5).length(), 0u);
    EXPECT_THROW(Value(5).set(u"x", Value(1)), TypeError);
    EXPECT_THROW(Value(5).push(Value(1)), TypeError);
}

TEST(ValueMembers, AccessOnNullOrUndefinedThrows) {
    // Reading or writing a member throws here, while the questions has, remove and keys answer
    // false or empty.
    for (const Value& v : {Value(), Value(nullptr)}) {
        EXPECT_THROW(v.get(u"x"), TypeError);
        EXPECT_THROW(v.set(u"x", Value(1)), TypeError);
        EXPECT_FALSE(v.has(u"x"));
        EXPECT_FALSE(v.remove(u"x"));
        EXPECT_TRUE(v.keys().empty());
    }
}

TEST(ValueFunctions, CallAndIdentity) {
    int calls = 0;
    // The lambda holds the counter by reference, which shows that each call runs the body once.
    // With no arguments it gets an empty list, hence the -1 case.
    Value f = Value::function([&](const std::vector<Value>& args) {
        ++calls;
        return Value(args.empty() ? -1.0 : args[0].toNumber() * 2);
    });
    EXPECT_EQ(f.call({Value(21)}).asNumber(), 42);
    EXPECT_EQ(f.call().asNumber(), -1);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(Value(1).call(), TypeError);
    // A function value can be built around nothing; the error comes only when it is called.
    EXPECT_THROW(Value::function(nullptr).call(), TypeError);
    Value g = f;
    EXPECT_TRUE(g.strictEquals(f));
    // Copies share one identity pointer. Values without a reference behind them, such as numbers,
    // give null.
    EXPECT_EQ(g.identity(), f.identity());
    EXPECT_NE(f.identity(), nullptr);
    EXPECT_EQ(Value(1).identity(), nullptr);
}

TEST(ValueEquality, StrictEquals) {
    EXPECT_TRUE(Value().strictEquals(Value()));
    EXPECT_TRUE(Value(nullptr).strictEquals(Value(nullptr)));
    EXPECT_FALSE(Value().strictEquals(Value(nullptr)));
    // The two zeros are equal and NaN equals nothing, itself included, whatever the conversions
    // make of them.
    EXPECT_TRUE(Value(0.0).strictEquals(Value(-0.0)));
    EXPECT_FALSE(Value(kNaN).strictEquals(Value(kNaN)));
    EXPECT_TRUE(Value(u"ab").strictEquals(Value(String(u"ab"))));
    EXPECT_FALSE(Value(u"1").strictEquals(Value(1)));
    EXPECT_FALSE(Value(true).strictEquals(Value(1)));
    EXPECT_TRUE(Value(true).strictEquals(Value(true)));
}

TEST(ValueSameData, ComparesStructureNotReferences) {
    const double nan = std::nan("");
    // The parameter type lets the rows below pass braced member lists straight through.
    auto obj = [](std::initializer_list<std::pair<String, Value>> m) { return Value::object(m); };
    struct Case {
        const char* what;
        Value a, b;
        bool same;
    } cases[] = {
        {"NaN equals NaN", Value(nan), Value(nan), true},
        {"number and its text differ", Value(1), Value(u"1"), false},
        {"null and undefined differ", Value(nullptr), Value(), false},
        {"separate equal arrays", Value::array({1, u"x"}), Value::array({1, u"x"}), true},
        {"array lengths", Value::array({1}), Value::array({1, 2}), false},
        {"nested objects", obj({{u"a", Value::array({true})}}), obj({{u"a", Value::array({true})}}), true},
        {"member order counts", obj({{u"a", 1}, {u"b", 2}}), obj({{u"b", 2}, {u"a", 1}}), false},
        {"member values", obj({{u"a", 1}}), obj({{u"a", 2}}), false},
    };
    for (const auto& c : cases) {
        // Asked in both directions, since the answer must not depend on which side leads. Unlike
        // strict equality, NaN matches NaN here and separate arrays with equal elements are the
        // same, but {a, b} and {b, a} differ because member order is part of the data.
        EXPECT_EQ(c.a.sameData(c.b), c.same) << c.what;
        EXPECT_EQ(c.b.sameData(c.a), c.same) << c.what;
    }
}
