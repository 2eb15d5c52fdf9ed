#pragma once
// The runtime's dynamic value. Arrays, objects and functions are references (copying a Value
// copies the reference, as in the script runtime); objects keep their keys in insertion order.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/String.hpp"

namespace platform {

class Value;
class ValueObject;
using ValueArray = std::vector<Value>;
using ValueFunction = std::function<Value(const std::vector<Value>& args)>;

class Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Array, Object, Function };

    Value() = default;  // undefined
    Value(std::nullptr_t) : m_v(Null{}) {}
    Value(bool b) : m_v(b) {}
    Value(double d) : m_v(d) {}
    Value(int i) : m_v(static_cast<double>(i)) {}
    Value(unsigned i) : m_v(static_cast<double>(i)) {}
    Value(long i) : m_v(static_cast<double>(i)) {}
    Value(unsigned long i) : m_v(static_cast<double>(i)) {}
    Value(long long i) : m_v(static_cast<double>(i)) {}
    Value(unsigned long long i) : m_v(static_cast<double>(i)) {}
    Value(String s) : m_v(std::make_shared<const String>(std::move(s))) {}
    Value(const char16_t* s) : Value(String(s)) {}
    Value(const char*) = delete;  // say S("...") or u"..." so the encoding is explicit

    static Value array(ValueArray items = {});
    static Value object();
    static Value object(std::initializer_list<std::pair<String, Value>> members);
    static Value function(ValueFunction fn);

    Type type() const;
    bool isUndefined() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isNull() const { return std::holds_alternative<Null>(m_v); }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBoolean() const { return std::holds_alternative<bool>(m_v); }
    bool isNumber() const { return std::holds_alternative<double>(m_v); }
    bool isString() const { return std::holds_alternative<StrRef>(m_v); }
    bool isArray() const { return std::holds_alternative<ArrRef>(m_v); }
    bool isObject() const { return std::holds_alternative<ObjRef>(m_v); }
    bool isFunction() const { return std::holds_alternative<FnRef>(m_v); }

    // The runtime's conversions (ToBoolean, ToNumber, ToString, ToInt32, ToUint32).
    bool toBoolean() const;
    double toNumber() const;
    String toString() const;  // arrays join with ",", objects "[object Object]", functions "function Function() {}"
    int32_t toInt32() const;
    uint32_t toUint32() const;
    // "typeof": "undefined", "object" (null, arrays, objects), "boolean", "number", "string", "function"
    String typeOf() const;

    // Checked access: TypeError when the value is of another type.
    bool asBoolean() const;
    double asNumber() const;
    const String& asString() const;
    ValueArray& asArray() const;
    ValueObject& asObject() const;

    // Member access on objects (and "length"/indices on arrays and strings): absent reads as
    // undefined, never as null. get on undefined or null throws TypeError, as member access did.
    Value get(StringView key) const;
    bool has(StringView key) const;  // own member present (on objects); index in range (arrays)
    void set(StringView key, Value v) const;  // objects; arrays take indices and "length"
    bool remove(StringView key) const;
    Value at(size_t index) const;  // arrays; undefined out of range
    void push(Value v) const;
    size_t length() const;  // arrays and strings; 0 otherwise
    std::vector<String> keys() const;  // objects: insertion order; arrays: "0".."n-1"

    Value call(const std::vector<Value>& args = {}) const;  // TypeError unless a function

    // === for primitives by value; for arrays, objects and functions by reference.
    bool strictEquals(const Value& other) const;
    // Structural equality of acyclic values: the same types, numbers equal (NaN equal to NaN),
    // arrays item by item and objects member by member in order; functions by reference.
    bool sameData(const Value& other) const;
    // The reference behind an array/object/function (null for primitives), for identity maps.
    const void* identity() const;

private:
    struct Null {};
    using StrRef = std::shared_ptr<const String>;
    using ArrRef = std::shared_ptr<ValueArray>;
    using ObjRef = std::shared_ptr<ValueObject>;
    using FnRef = std::shared_ptr<ValueFunction>;
    std::variant<std::monostate, Null, bool, double, StrRef, ArrRef, ObjRef, FnRef> m_v;
};

// An object's members in insertion order, with a lookup index.
class ValueObject {
public:
    Value get(StringView key) const;  // undefined when absent
    const Value* find(StringView key) const;
    Value* find(StringView key);
    bool has(StringView key) const { return find(key) != nullptr; }
    void set(StringView key, Value v);  // an existing key keeps its place
    void put(String key, Value v);  // as set, taking over the key's storage
    bool remove(StringView key);
    void clear();
    size_t size() const { return m_members.size(); }
    const std::vector<std::pair<String, Value>>& members() const { return m_members; }
    void reserve(size_t n) { m_members.reserve(n); }

private:
    std::vector<std::pair<String, Value>> m_members;
    mutable std::vector<uint32_t> m_index;  // open-addressing hash of member positions, built lazily
    mutable bool m_indexValid = false;
    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    size_t position(StringView key) const;  // kAbsent when there is no such member
    void append(String key, Value v);  // a key known to be new
    void rebuildIndex() const;
};

}  // namespace platform
