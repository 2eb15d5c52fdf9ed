/*
 * Builds the table of values that storage tests write, each paired with what must be read back,
 * and compares two values deeply. sameValue starts a fresh Comparer at the path "$", which
 * recurses through arrays and objects and stops at the first difference, naming its path and both
 * sides. breakCycles is the clean-up for values that contain themselves: it empties the containers
 * it can reach, so the value is of no use afterwards.
 */
#include "tests/storage/StoredValues.hpp"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

using platform::String;
using platform::Value;

namespace storetest {

namespace {

Value same(const Value& v) { return v; }

// Text for failure messages only; equality is never decided on it. Strings are shown as
// hexadecimal code units, so a lone surrogate stays visible: u"a\xD800z" gives string[61 d800 7a
// ].
std::string describe(const Value& v) {
    std::ostringstream o;
    switch (v.type()) {
    case Value::Type::Undefined: return "undefined";
    case Value::Type::Null: return "null";
    case Value::Type::Boolean: return v.asBoolean() ? "true" : "false";
    case Value::Type::Number: {
        double d = v.asNumber();
        if (std::isnan(d)) return "NaN";
        // 17 significant digits are enough to tell any two different doubles apart.
        o.precision(17);
        o << (std::signbit(d) && d == 0 ? "-" : "") << d;
        return o.str();
    }
    case Value::Type::String: {
        o << "string[";
        for (char16_t c : v.asString()) o << std::hex << static_cast<unsigned>(c) << ' ';
        o << "]";
        return o.str();
    }
    case Value::Type::Array: return "array";
    case Value::Type::Object: return "object";
    case Value::Type::Function: return "function";
    }
    return "?";
}

struct Comparer {
    // Pairs of containers whose comparison has begun. They are never removed, so a pair met again
    // counts as equal and a cycle ends: for a = [a] against b = [b], item 0 leads back to (a, b)
    // and succeeds at once. That hides nothing, because a difference found by the first visit
    // already fails the whole comparison.
    std::set<std::pair<const void*, const void*>> visiting;

    testing::AssertionResult compare(const Value& e, const Value& a, const std::string& path) {
        auto fail = [&](const std::string& why) {
            return testing::AssertionFailure()
                   << path << ": " << why << " (expected " << describe(e) << ", got " << describe(a) << ")";
        };
        // Separates undefined from null, and lets the switch below read both sides as the type of
        // the expected one.
        if (e.type() != a.type()) return fail("type differs");
        switch (e.type()) {
        case Value::Type::Number: {
            double x = e.asNumber(), y = a.asNumber();
            // NaN is unequal to itself under ==, so two NaNs are matched explicitly, whatever
            // their bits. 0.0 == -0.0 holds, so the sign bit is compared as well.
            bool equal = (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
            return equal ? testing::AssertionSuccess() : fail("number differs");
        }
        case Value::Type::Boolean:
            return e.asBoolean() == a.asBoolean() ? testing::AssertionSuccess() : fail("differs");
        case Value::Type::String:
            return e.asString() == a.asString() ? testing::AssertionSuccess() : fail("text differs");
        case Value::Type::Array:
        case Value::Type::Object: {
            if (!visiting.insert({e.identity(), a.identity()}).second) return testing::AssertionSuccess();
            std::vector<String> ek = e.keys(), ak = a.keys();
            // Compared as sequences, so {z, a} differs from {a, z}. Past this point both sides
            // have the same number of keys, and the index i is valid for either list.
            if (ek != ak) return fail("keys or their order differ");
            for (size_t i = 0; i < ek.size(); ++i) {
                Value ev = e.isArray() ? e.at(i) : e.get(ek[i]);
                Value av = a.isArray() ? a.at(i) : a.get(ak[i]);
                std::string sub = path + "[" + platform::toUtf8(ek[i]) + "]";
                // The path grows with each level: a difference in member y of member m is reported
                // at $[m][y].
                if (auto r = compare(ev, av, sub); !r) return r;
            }
            return testing::AssertionSuccess();
        }
        // Undefined and null have no content beyond their type. Two functions also count as equal,
        // whichever they are.
        default: return testing::AssertionSuccess();
        }
    }
};

}  // namespace

// Works in two passes: an explicit stack collects each distinct array and object once, then all of
// them are emptied. For a = [a], the second visit to a is stopped by the seen set, and clearing a
// drops the reference it holds to itself.
void breakCycles(const Value& root) {
    std::vector<Value> pending{root}, containers;
    std::set<const void*> seen;
    while (!pending.empty()) {
        Value v = pending.back();
        pending.pop_back();
        if (!(v.isArray() || v.isObject()) || !seen.insert(v.identity()).second) continue;
        containers.push_back(v);
        if (v.isArray())
            for (const Value& item : v.asArray()) pending.push_back(item);
        else
            for (const auto& member : v.asObject().members()) pending.push_back(member.second);
    }
    // The list still holds every container here, so emptying one cannot destroy another that is
    // yet to be cleared.
    for (const Value& c : containers) {
        if (c.isArray())
            c.asArray().clear();
        else
            c.asObject().clear();
    }
}

testing::AssertionResult sameValue(const Value& expected, const Value& actual) {
    return Comparer{}.compare(expected, actual, "$");
}

std::vector<StoredCase> storedCases() {
    const double inf = std::numeric_limits<double>::infinity();
    // For values that must come back unchanged: the expected side is the stored value itself.
    auto plain = [](std::string name, Value v) { return StoredCase{std::move(name), v, same(v)}; };
    // Chosen for what an encoding easily loses: the sign of zero, the extremes of double, unpaired
    // surrogates that have no valid UTF-8 form, and member order that is not alphabetical. The
    // text with a NUL inside passes its length, 3, since the literal would otherwise end at the
    // NUL.
    std::vector<StoredCase> cases{
        plain("undefined", Value()),
        plain("null", Value(nullptr)),
        plain("true", Value(true)),
        plain("false", Value(false)),
        plain("zero", Value(0.0)),
        plain("negativeZero", Value(-0.0)),
        plain("nan", Value(std::numeric_limits<double>::quiet_NaN())),
        plain("infinity", Value(inf)),
        plain("negativeInfinity", Value(-inf)),
        plain("fraction", Value(-1234.5678e-9)),
        plain("largest", Value(std::numeric_limits<double>::max())),
        plain("smallestDenormal", Value(std::numeric_limits<double>::denorm_min())),
        plain("emptyText", Value(String())),
        plain("accentsAndPair", Value(String(u"h\u00e9llo \U0001F600"))),
        plain("loneHighSurrogate", Value(String(u"a\xD800z"))),
        plain("loneLowSurrogate", Value(String(u"\xDC00"))),
        plain("nulInside", Value(String(u"a\0b", 3))),
        plain("emptyArray", Value::array()),
        plain("nestedArray",
              Value::array({Value(1), Value::array({Value(2), Value()}), Value(nullptr)})),
        plain("emptyObject", Value::object()),
        plain("keyOrder", Value::object({{u"z", Value(1)},
                                         {u"a", Value(2)},
                                         {u"m", Value::object({{u"y", Value(true)}, {u"b", Value()}})}})),
        plain("oddKeys", Value::object({{String(), Value(1)},
                                        {String(u"\xD800"), Value(2)},
                                        {u"\U0001F600", Value(3)}})),
    };
    Value fn = Value::function([](const std::vector<Value>&) { return Value(); });
    // A function member disappears together with its key, and the members around it keep their
    // order.
    cases.push_back({"functionMemberLeftOut", Value::object({{u"a", Value(1)}, {u"f", fn}, {u"b", Value(2)}}),
                     Value::object({{u"a", Value(1)}, {u"b", Value(2)}})});
    // In an array the slot has to stay, as undefined, or the 2 would move from index 2 to index 1.
    cases.push_back({"functionItemUndefined", Value::array({Value(1), fn, Value(2)}),
                     Value::array({Value(1), Value(), Value(2)})});
    return cases;
}

}  // namespace storetest
