#pragma once
// How the reply readers take a value of the text service's JSON. Reading never copies payload
// into an error text: a bad reply fails with a fixed message naming only the key.
#include <cstdint>
#include <optional>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class ReplyReader {
public:
    ReplyReader() = delete;

    // A string as it is, a number (or any other value) in its text form; none when absent or null.
    static std::optional<platform::String> text(const platform::Value& obj, platform::StringView key);
    // A 32-bit signed integer: a number loses its fraction, a numeric string is converted;
    // 0 when absent, null or no number.
    static int32_t integer(const platform::Value& obj, platform::StringView key);
    // The array as received; null when absent or null. TypeError for a value of another kind.
    static platform::Value array(const platform::Value& obj, platform::StringView key);
    // The value as received (undefined when absent).
    static platform::Value raw(const platform::Value& obj, platform::StringView key);
    // The value of a key that must be there: TypeError when absent or null.
    static platform::Value required(const platform::Value& obj, platform::StringView key);
    // An optional record: the value, or null when absent or null.
    static platform::Value optionalObject(const platform::Value& obj, platform::StringView key);
    // The elements of a list of records; TypeError for a null element.
    static const platform::ValueArray& records(const platform::Value& list, platform::StringView key);

private:
    // The member, undefined when obj is no object (a reply's keys are read only from objects).
    static platform::Value member(const platform::Value& obj, platform::StringView key);
};

}  // namespace lexiquill
