#pragma once
// Small general tools: clamping with open bounds, a pointer-inside test, de-duplication,
// dictionary helpers, comma-separated texts, hexadecimal colour texts and one-line texts of
// objects. Dictionaries and objects are object Values (keys in insertion order).
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/ClassInfo.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"
#include "platform/display/DisplayObject.hpp"

namespace pimora {

class PrimitivesTools {
public:
    PrimitivesTools() = delete;

    static const platform::ClassInfo& staticClassInfo();

    // min when it is a number and the value is below it; else max when it is a number and the
    // value is above it; else the value. NaN bounds are open.
    static double constrain(double value, double min = NAN, double max = NAN);
    // The pointer over the object (edges included), measured in its own space times its scale
    // against its size as the parent sees it.
    static bool isMouseInside(const platform::DisplayObject& obj);
    // The first of each value, in order (objects by identity, texts by content).
    static platform::ValueArray RemoveArrayDuplicants(const platform::ValueArray& array);
    // The same, without absent values and empty texts.
    static platform::ValueArray RemoveArrayDuplicantsAndEmptyStrings(const platform::ValueArray& array);
    static std::vector<platform::String> RemoveArrayDuplicantsAndEmptyStrings(const std::vector<platform::String>& array);
    // Every white space character (the runtime's class) removed.
    static platform::String removeWhiteSpaces(platform::StringView text);
    // "key:value" for every non-empty key, joined by ",".
    static platform::String stringifyDictionary(const platform::Value& dictionary);
    // Items split at ",", each a key, ":" and a text value; an item without ":" gives its key
    // no value (undefined); a later item with the same key wins.
    static platform::Value dictionaryFromString(platform::StringView text);
    // Calls the clean-up member of that name (a function member) on every value that has one,
    // dropping its failures, then removes every key.
    static void clearDictionary(const platform::Value& dictionary, platform::StringView cleanUpName = u"");
    // The same over a C++ map of owned objects, with the clean-up given as a member function.
    template <class Map, class T>
    static void clearDictionary(Map& dictionary, void (T::*cleanUp)()) {
        for (auto& [key, value] : dictionary) {
            if (value && cleanUp) {
                try {
                    ((*value).*cleanUp)();
                } catch (...) {
                    // A failing clean-up must not keep the other entries.
                }
            }
        }
        dictionary.clear();
    }
    static size_t dictionarySize(const platform::Value& dictionary);
    static platform::String csvFromVector(const std::vector<int32_t>& vector);
    // Nothing for the empty text; otherwise each piece as a number cut to a 32-bit integer
    // (a fraction truncated, not a number 0).
    static std::optional<std::vector<int32_t>> csvToVect(platform::StringView text);
    // "0x" and seven lower-case hex digits; above 0xFFFFFF the text "uint.MAX_VALUE".
    static platform::String uintToHex(uint32_t value);
    // Every field of the object tree, nested fields before the field holding them, as
    // "Key:'k' val:'v'".
    static void printoutObjectFields(const platform::Value& object,
                                     const std::function<void(const platform::String&)>& print);
    // "key:value" + delimiter for every field (values cut to longestValue characters + "...").
    // An absent object or one that counts as false gives "null".
    static platform::String stringifyObject(const platform::Value& object, uint32_t longestValue = 50,
                                            platform::StringView delimiter = u", ");
};

}  // namespace pimora
