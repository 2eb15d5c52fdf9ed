/*
 * Stateless helpers that clamp numbers, drop duplicates, and convert dictionaries and integer
 * lists to text and back. Filters and conversions build new results, while clearDictionary empties
 * the very object it is given. Dictionary texts are written and read without escaping, so a "," or
 * ":" inside a key or value doesn't survive a round trip.
 */
#include "pimora/utils/PrimitivesTools.hpp"

#include <cstdio>

#include "platform/core/Number.hpp"

namespace pimora {

using platform::String;
using platform::StringView;
using platform::Value;
using platform::ValueArray;

PLATFORM_DEFINE_CLASS_INFO(PrimitivesTools, u"utils::PrimitivesTools", nullptr)

double PrimitivesTools::constrain(double value, double min, double max) {
    // The lower bound is tested first and wins when the bounds cross: constrain(1, 5, 3) gives 5.
    // A NaN value fails both comparisons and comes back unchanged.
    if (!std::isnan(min) && value < min) return min;
    if (!std::isnan(max) && value > max) return max;
    return value;
}

bool PrimitivesTools::isMouseInside(const platform::DisplayObject& obj) {
    const double x = obj.mouseX() * obj.scaleX();
    const double y = obj.mouseY() * obj.scaleY();
    // Every ordered comparison with NaN is false, so without this line the negated test below
    // would report the pointer as inside.
    if (std::isnan(x) || std::isnan(y)) return false;
    return !(x < 0 || x > obj.width() || y < 0 || y > obj.height());
}

ValueArray PrimitivesTools::RemoveArrayDuplicants(const ValueArray& array) {
    ValueArray kept;
    for (const Value& v : array) {
        bool seen = false;
        // Each value is compared with those kept so far, so a long list with few repeats takes
        // quadratic time.
        for (const Value& k : kept) seen = seen || k.strictEquals(v);
        if (!seen) kept.push_back(v);
    }
    return kept;
}

ValueArray PrimitivesTools::RemoveArrayDuplicantsAndEmptyStrings(const ValueArray& array) {
    ValueArray present;
    for (const Value& v : array)
        if (!v.isNullish() && !(v.isString() && v.asString().empty())) present.push_back(v);
    return RemoveArrayDuplicants(present);
}

std::vector<String> PrimitivesTools::RemoveArrayDuplicantsAndEmptyStrings(const std::vector<String>& array) {
    std::vector<String> kept;
    for (const String& s : array) {
        if (s.empty()) continue;
        bool seen = false;
        for (const String& k : kept) seen = seen || k == s;
        if (!seen) kept.push_back(s);
    }
    return kept;
}

String PrimitivesTools::removeWhiteSpaces(StringView text) {
    String out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (!platform::isWhiteSpace(c)) out += c;
    return out;
}

String PrimitivesTools::stringifyDictionary(const Value& dictionary) {
    std::vector<String> items;
    if (dictionary.isObject())
        for (const String& key : dictionary.keys())
            if (!key.empty()) items.push_back(key + u":" + dictionary.get(key).toString());
    return platform::join(items, u",");
}

Value PrimitivesTools::dictionaryFromString(StringView text) {
    Value dictionary = Value::object();
    for (const String& item : platform::split(text, u",")) {
        std::vector<String> pieces = platform::split(item, u":");
        if (pieces.empty()) continue;
        // Only the first two pieces are used: "a:b:c" stores "b" under "a".
        dictionary.set(pieces[0], pieces.size() > 1 ? Value(pieces[1]) : Value());
    }
    return dictionary;
}

void PrimitivesTools::clearDictionary(const Value& dictionary, StringView cleanUpName) {
    if (!dictionary.isObject()) return;
    for (const String& key : dictionary.keys()) {
        Value value = dictionary.get(key);
        // An absent value or an empty cleanUpName skips the call, but the key is still removed
        // below.
        if (!value.isNullish() && !cleanUpName.empty()) {
            try {
                value.get(cleanUpName).call();
            } catch (...) {
                // A failing clean-up must not keep the other entries.
            }
        }
        dictionary.remove(key);
    }
}

size_t PrimitivesTools::dictionarySize(const Value& dictionary) {
    return dictionary.isObject() ? dictionary.keys().size() : 0;
}

String PrimitivesTools::csvFromVector(const std::vector<int32_t>& vector) {
    std::vector<String> pieces;
    for (int32_t v : vector) pieces.push_back(platform::Number::toString(v));
    return platform::join(pieces, u",");
}

std::optional<std::vector<int32_t>> PrimitivesTools::csvToVect(StringView text) {
    if (text.empty()) return std::nullopt;
    std::vector<int32_t> out;
    // "1,2.7,x" gives 1, 2 and 0.
    for (const String& piece : platform::split(text, u","))
        out.push_back(platform::Number::toInt32(platform::Number::fromString(piece)));
    return out;
}

String PrimitivesTools::uintToHex(uint32_t value) {
    if (value > 0xFFFFFF) return u"uint.MAX_VALUE";
    char digits[16];
    // Seven is the minimum width and the value has at most six digits here, so the text starts
    // with "0x0": 0xFF8800 gives "0x0ff8800".
    std::snprintf(digits, sizeof digits, "0x%07x", value);
    return platform::fromUtf8(digits);
}

void PrimitivesTools::printoutObjectFields(const Value& object, const std::function<void(const String&)>& print) {
    if (!object.isObject() && !object.isArray()) return;
    for (const String& key : object.keys()) {
        Value value = object.get(key);
        // The recursion comes before the print, so {a:{b:1}} prints b, then a. Nothing records the
        // objects visited, so the tree must not contain a cycle.
        printoutObjectFields(value, print);
        if (print) print(u"Key:'" + key + u"' val:'" + value.toString() + u"'");
    }
}

String PrimitivesTools::stringifyObject(const Value& object, uint32_t longestValue, StringView delimiter) {
    if (object.isNullish() || !object.toBoolean()) return u"null";
    String out;
    // A value that counts as true but is neither object nor array, such as the number 5, gives the
    // empty text, not "null".
    if (!object.isObject() && !object.isArray()) return out;
    for (const String& key : object.keys()) {
        if (key.empty() || key == u" ") continue;
        String value = object.get(key).toString();
        if (value.size() > longestValue) value = value.substr(0, longestValue) + u"...";
        out += key + u":" + value;
        out += delimiter;
    }
    // Each field appended a delimiter after itself, so a non-empty text ends in one too many.
    if (!out.empty()) out.erase(out.size() - delimiter.size());
    return out;
}

}  // namespace pimora
