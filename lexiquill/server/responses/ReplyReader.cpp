/*
 * Gives the descriptors and responses one set of rules for reading JSON values. Each keyed getter
 * goes through member() and then decides what a missing or mistyped value means: an empty result,
 * zero, null or a TypeError. Callers choose the strictness by the method they call.
 */
#include "lexiquill/server/responses/ReplyReader.hpp"

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

namespace lexiquill {

using platform::String;
using platform::Value;

Value ReplyReader::member(const Value& obj, platform::StringView key) {
    if (!obj.isObject()) return Value();
    return obj.asObject().get(key);
}

std::optional<String> ReplyReader::text(const Value& obj, platform::StringView key) {
    Value v = member(obj, key);
    if (v.isNullish()) return std::nullopt;
    if (v.isString()) return v.asString();
    return v.toString();
}

int32_t ReplyReader::integer(const Value& obj, platform::StringView key) {
    Value v = member(obj, key);
    // Other kinds give 0, so a boolean true reads as 0 and not 1.
    if (v.isNumber() || v.isString()) return v.toInt32();
    return 0;
}

Value ReplyReader::array(const Value& obj, platform::StringView key) {
    Value v = member(obj, key);
    if (v.isNullish()) return nullptr;
    if (!v.isArray()) throw platform::TypeError(u"reply key '" + String(key) + u"' is not a list");
    return v;
}

Value ReplyReader::raw(const Value& obj, platform::StringView key) { return member(obj, key); }

Value ReplyReader::required(const Value& obj, platform::StringView key) {
    Value v = member(obj, key);
    // Only absence and null fail here; 0, false and an empty string pass.
    if (v.isNullish()) throw platform::TypeError(u"reply lacks the required key '" + String(key) + u"'");
    return v;
}

Value ReplyReader::optionalObject(const Value& obj, platform::StringView key) {
    Value v = member(obj, key);
    // Undefined becomes null, which lets callers test with isNull() alone. The kind is not
    // checked.
    return v.isNullish() ? Value(nullptr) : v;
}

// The result refers into the list, so the list must outlive its use.
const platform::ValueArray& ReplyReader::records(const Value& list, platform::StringView key) {
    if (!list.isArray()) throw platform::TypeError(u"reply key '" + String(key) + u"' is not a list");
    const platform::ValueArray& items = list.asArray();
    for (const Value& item : items)
        if (item.isNullish()) throw platform::TypeError(u"reply list '" + String(key) + u"' holds a null entry");
    return items;
}

}  // namespace lexiquill
