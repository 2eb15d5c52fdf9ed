#pragma once
// What crosses the boundary of a native extension: the argument and result values of its
// functions. Besides texts, numbers, integers and Booleans an extension takes dictionaries
// (text keys) and hands back typed records: an object of a named native class with named
// fields, so the caller can tell a record of the class it expects from anything else.
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/String.hpp"

namespace platform {

class ExtensionValue {
public:
    enum class Kind { None, Boolean, Integer, Number, Text, Dictionary, Object };
    using Entries = std::vector<std::pair<String, ExtensionValue>>;

    ExtensionValue() = default;  // none (the native null)
    ExtensionValue(bool b) : m_v(b) {}
    ExtensionValue(int32_t i) : m_v(i) {}
    ExtensionValue(double d) : m_v(d) {}
    ExtensionValue(String s) : m_v(std::move(s)) {}
    ExtensionValue(const char16_t* s) : m_v(String(s)) {}
    ExtensionValue(const char*) = delete;  // say u"..." so the encoding is explicit

    static ExtensionValue dictionary(Entries entries);
    // A record of the native class `className` (its qualified name, "package::Class").
    static ExtensionValue object(String className, Entries fields);

    Kind kind() const;
    bool isNone() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isObject() const { return kind() == Kind::Object; }
    // An object of exactly this native class.
    bool isObjectOf(StringView className) const;

    // Loose reads, as a caller on the script side would see the value: a Boolean reads false
    // and a number NaN unless the value is of that kind (an integer reads as a number too); a
    // text is empty unless it is one.
    bool toBoolean() const;
    int32_t toInteger() const;  // integers as they are, numbers truncated, others 0
    double toNumber() const;
    String toText() const;
    // Dictionary entries or object fields, in the order given; empty for the other kinds.
    const Entries& entries() const;
    // The entry or field of that name, or null.
    const ExtensionValue* find(StringView key) const;
    // The native class of an object; "" for the other kinds.
    const String& className() const;

private:
    struct Compound {
        bool object = false;
        String className;
        Entries entries;
    };
    std::variant<std::monostate, bool, int32_t, double, String, std::shared_ptr<const Compound>> m_v;
};

}  // namespace platform
