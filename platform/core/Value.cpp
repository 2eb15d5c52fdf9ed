/*
 * Implements a dynamically typed value and the ordered member table behind its objects. Arrays,
 * objects and functions sit behind shared pointers, so copies of a value see each other's changes,
 * and the writing methods can be const. Member access dispatches on the held type: objects pass
 * the key on to their table, while arrays parse it as a decimal index. The table is a vector in
 * insertion order, joined past a small size by a hash index of positions, which lookups build on
 * demand, additions extend and removals discard.
 */
#include "platform/core/Value.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"

namespace platform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Arrays are dense here, so an index far past the end would allocate every hole in between.
constexpr size_t kMaxArrayLength = size_t(1) << 27;

// A canonical array index: "0" or digits without a leading zero, below 2^32 - 1.
bool arrayIndex(StringView key, size_t& index) {
    // The largest index, 4294967294, has ten digits, so a longer key cannot be one; the limit also
    // keeps the sum below far from overflowing 64 bits.
    if (key.empty() || key.size() > 10) return false;
    // "0" is an index but "07" is an ordinary name, so two spellings never reach the same item.
    if (key.size() > 1 && key[0] == u'0') return false;
    uint64_t v = 0;
    for (char16_t c : key) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
    }
    if (v >= 4294967295ull) return false;
    index = static_cast<size_t>(v);
    return true;
}

// Differs from typeOf only for null, which typeOf reports as "object"; error messages need the two
// apart.
String typeName(const Value& v) {
    if (v.isUndefined()) return u"undefined";
    if (v.isNull()) return u"null";
    return v.typeOf();
}

[[noreturn]] void wrongType(const Value& v, const char16_t* wanted) {
    throw TypeError(String(u"A value of type ") + typeName(v) + u" is not a " + wanted);
}

// Arrays being joined by toString, so a cyclic array writes "" for itself instead of
// recursing without end.
// static-exempt: the arrays on this thread's stack of joins; empty between calls
thread_local std::vector<const void*> t_joining;

// The final shift folds high bits into the low ones, since the callers mask the result and keep
// only the low bits. Lookup, append and rebuild must all use this same function, or stored members
// would not be found.
uint64_t hashKey(StringView key) {
    uint64_t h = 0xcbf29ce484222325ull ^ key.size();
    for (char16_t c : key) h = (h ^ c) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

}  // namespace

Value Value::array(ValueArray items) {
    Value v;
    v.m_v = std::make_shared<ValueArray>(std::move(items));
    return v;
}

Value Value::object() {
    Value v;
    v.m_v = std::make_shared<ValueObject>();
    return v;
}

// A key listed twice keeps its first place and takes the last value, because the members go in
// through set.
Value Value::object(std::initializer_list<std::pair<String, Value>> members) {
    Value v = object();
    ValueObject& o = v.asObject();
    o.reserve(members.size());
    for (const auto& m : members) o.set(m.first, m.second);
    return v;
}

Value Value::function(ValueFunction fn) {
    Value v;
    v.m_v = std::make_shared<ValueFunction>(std::move(fn));
    return v;
}

// The case numbers follow the order of the alternatives in m_v, so a change to the variant's order
// has to be repeated here.
Value::Type Value::type() const {
    switch (m_v.index()) {
    case 0: return Type::Undefined;
    case 1: return Type::Null;
    case 2: return Type::Boolean;
    case 3: return Type::Number;
    case 4: return Type::String;
    case 5: return Type::Array;
    case 6: return Type::Object;
    default: return Type::Function;
    }
}

bool Value::toBoolean() const {
    switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Boolean: return std::get<bool>(m_v);
    case Type::Number: {
        double d = std::get<double>(m_v);
        // Zero of either sign and NaN are the false numbers; NaN needs its own test because it
        // compares unequal to 0.
        return !(d == 0 || std::isnan(d));
    }
    case Type::String: return !std::get<StrRef>(m_v)->empty();
    // Arrays, objects and functions are true even when empty.
    default: return true;
    }
}

double Value::toNumber() const {
    switch (type()) {
    case Type::Undefined: return kNaN;
    case Type::Null: return 0;
    case Type::Boolean: return std::get<bool>(m_v) ? 1 : 0;
    case Type::Number: return std::get<double>(m_v);
    case Type::String: return Number::fromString(*std::get<StrRef>(m_v));
    case Type::Array: return Number::fromString(toString());  // through its text, as ToPrimitive does
    default: return kNaN;
    }
}

String Value::toString() const {
    switch (type()) {
    case Type::Undefined: return u"undefined";
    case Type::Null: return u"null";
    case Type::Boolean: return std::get<bool>(m_v) ? u"true" : u"false";
    case Type::Number: return Number::toString(std::get<double>(m_v));
    case Type::String: return *std::get<StrRef>(m_v);
    case Type::Array: {
        const ValueArray& a = *std::get<ArrRef>(m_v);
        // An array already being joined further up contributes nothing: for a = [1, a, 2] the
        // result is "1,,2". An array that merely appears twice side by side is written both times,
        // as its entry is popped after the first.
        for (const void* p : t_joining)
            if (p == &a) return {};
        t_joining.push_back(&a);
        String out;
        // The entry has to go on a throw as well; left behind, it would make a later join of this
        // array on the same thread return "".
        try {
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) out.push_back(u',');
                // Null and undefined items leave an empty place between the commas, so [1, null,
                // 2] gives "1,,2" and not "1,null,2".
                if (!a[i].isNullish()) out.append(a[i].toString());
            }
        } catch (...) {
            t_joining.pop_back();
            throw;
        }
        t_joining.pop_back();
        return out;
    }
    case Type::Object: return u"[object Object]";
    default: return u"function Function() {}";
    }
}

int32_t Value::toInt32() const { return Number::toInt32(toNumber()); }
uint32_t Value::toUint32() const { return Number::toUint32(toNumber()); }

String Value::typeOf() const {
    switch (type()) {
    case Type::Undefined: return u"undefined";
    case Type::Boolean: return u"boolean";
    case Type::Number: return u"number";
    case Type::String: return u"string";
    case Type::Function: return u"function";
    // Null lands here together with arrays and objects.
    default: return u"object";
    }
}

bool Value::asBoolean() const {
    if (!isBoolean()) wrongType(*this, u"Boolean");
    return std::get<bool>(m_v);
}

double Value::asNumber() const {
    if (!isNumber()) wrongType(*this, u"Number");
    return std::get<double>(m_v);
}

const String& Value::asString() const {
    if (!isString()) wrongType(*this, u"String");
    return *std::get<StrRef>(m_v);
}

// The reference is to the shared array, so changes through it show in every Value that holds it.
// It stays valid only while one of them does.
ValueArray& Value::asArray() const {
    if (!isArray()) wrongType(*this, u"Array");
    return *std::get<ArrRef>(m_v);
}

ValueObject& Value::asObject() const {
    if (!isObject()) wrongType(*this, u"Object");
    return *std::get<ObjRef>(m_v);
}

Value Value::get(StringView key) const {
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        throw TypeError(String(u"Member '") + String(key) + u"' read on " + typeName(*this));
    case Type::Object: return std::get<ObjRef>(m_v)->get(key);
    case Type::Array: {
        const ValueArray& a = *std::get<ArrRef>(m_v);
        if (key == u"length") return Value(static_cast<double>(a.size()));
        size_t i;
        if (arrayIndex(key, i) && i < a.size()) return a[i];
        return {};
    }
    case Type::String: {
        const String& s = *std::get<StrRef>(m_v);
        if (key == u"length") return Value(static_cast<double>(s.size()));
        size_t i;
        // Yields one code unit, so a character above U+FFFF comes back as half of its surrogate
        // pair.
        if (arrayIndex(key, i) && i < s.size()) return Value(String(1, s[i]));
        return {};
    }
    default: return {};
    }
}

// Unlike get, this answers false on undefined and null instead of throwing. "length" is not
// counted as a member of an array.
bool Value::has(StringView key) const {
    if (isObject()) return std::get<ObjRef>(m_v)->has(key);
    if (isArray()) {
        size_t i;
        return arrayIndex(key, i) && i < std::get<ArrRef>(m_v)->size();
    }
    return false;
}

void Value::set(StringView key, Value v) const {
    if (isObject()) {
        std::get<ObjRef>(m_v)->set(key, std::move(v));
        return;
    }
    if (isArray()) {
        ValueArray& a = *std::get<ArrRef>(m_v);
        size_t i;
        if (key == u"length") {
            double n = v.toNumber();
            // Written as !(n >= 0) so that NaN is refused along with negative numbers. Fractions
            // and lengths above the limit are refused too, all before the cast to size_t.
            if (!(n >= 0) || n != std::trunc(n) || n > static_cast<double>(kMaxArrayLength))
                throw RangeError(String(u"Invalid array length: ") + v.toString());
            // A smaller length drops the items at the end; a larger one fills up with undefined.
            a.resize(static_cast<size_t>(n));
            return;
        }
        if (arrayIndex(key, i)) {
            if (i >= a.size()) {
                if (i >= kMaxArrayLength) throw RangeError(String(u"Array index too large: ") + String(key));
                // Writing index 5 to an array of two items makes its length 6, with items 2 to 4
                // undefined.
                a.resize(i + 1);
            }
            // Since v was taken by value, it survives the resize above even if the caller passed
            // an item of this same array.
            a[i] = std::move(v);
            return;
        }
        throw TypeError(String(u"Arrays take only indices and length, not '") + String(key) + u"'");
    }
    throw TypeError(String(u"Member '") + String(key) + u"' written on " + typeName(*this));
}

bool Value::remove(StringView key) const {
    if (isObject()) return std::get<ObjRef>(m_v)->remove(key);
    if (isArray()) {
        ValueArray& a = *std::get<ArrRef>(m_v);
        size_t i;
        if (arrayIndex(key, i) && i < a.size()) {
            a[i] = Value();  // leaves a hole, as delete did
            return true;
        }
    }
    return false;
}

Value Value::at(size_t index) const {
    if (!isArray()) return {};
    const ValueArray& a = *std::get<ArrRef>(m_v);
    return index < a.size() ? a[index] : Value();
}

void Value::push(Value v) const { asArray().push_back(std::move(v)); }

size_t Value::length() const {
    if (isArray()) return std::get<ArrRef>(m_v)->size();
    if (isString()) return std::get<StrRef>(m_v)->size();
    return 0;
}

// The names are copies, so a caller can add or remove members while walking the list.
std::vector<String> Value::keys() const {
    std::vector<String> out;
    if (isObject()) {
        const auto& members = std::get<ObjRef>(m_v)->members();
        out.reserve(members.size());
        for (const auto& m : members) out.push_back(m.first);
    } else if (isArray()) {
        size_t n = std::get<ArrRef>(m_v)->size();
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) out.push_back(Number::toString(static_cast<double>(i)));
    }
    return out;
}

Value Value::call(const std::vector<Value>& args) const {
    if (!isFunction()) throw TypeError(String(u"Value is not a function: ") + typeName(*this));
    const ValueFunction& fn = *std::get<FnRef>(m_v);
    // Calling an empty std::function would throw std::bad_function_call; this check turns that
    // into the runtime's own error type.
    if (!fn) throw TypeError(u"Value is an empty function");
    return fn(args);
}

// Member order counts: {a: 1, b: 2} and {b: 2, a: 1} differ. The recursion keeps no record of
// visited values, so a cycle would not end.
bool Value::sameData(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
    case Type::Number: {
        const double a = asNumber(), b = other.asNumber();
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Type::Array: {
        const ValueArray& a = asArray();
        const ValueArray& b = other.asArray();
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!a[i].sameData(b[i])) return false;
        return true;
    }
    case Type::Object: {
        const auto& ma = asObject().members();
        const auto& mb = other.asObject().members();
        if (ma.size() != mb.size()) return false;
        for (size_t i = 0; i < ma.size(); ++i)
            if (ma[i].first != mb[i].first || !ma[i].second.sameData(mb[i].second)) return false;
        return true;
    }
    default: return strictEquals(other);
    }
}

bool Value::strictEquals(const Value& other) const {
    if (m_v.index() != other.m_v.index()) return false;
    switch (type()) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Boolean: return std::get<bool>(m_v) == std::get<bool>(other.m_v);
    // Plain double comparison: NaN is unequal to itself, while 0 equals -0.
    case Type::Number: return std::get<double>(m_v) == std::get<double>(other.m_v);
    case Type::String: {
        const auto& a = std::get<StrRef>(m_v);
        const auto& b = std::get<StrRef>(other.m_v);
        // Copies of one Value share their text, so equal pointers settle the answer without
        // comparing characters.
        return a == b || *a == *b;
    }
    default: return identity() == other.identity();
    }
}

const void* Value::identity() const {
    switch (type()) {
    case Type::Array: return std::get<ArrRef>(m_v).get();
    case Type::Object: return std::get<ObjRef>(m_v).get();
    case Type::Function: return std::get<FnRef>(m_v).get();
    default: return nullptr;
    }
}

// ValueObject: members in insertion order. Small objects are searched linearly (cheaper
// than hashing); past kLinearLimit members an open-addressing table of member positions
// is built on first lookup and kept up to date while members are added.

namespace {
constexpr size_t kLinearLimit = 8;
}

Value ValueObject::get(StringView key) const {
    const Value* v = find(key);
    return v ? *v : Value();
}

size_t ValueObject::position(StringView key) const {
    const size_t n = m_members.size();
    if (n <= kLinearLimit) {
        for (size_t i = 0; i < n; ++i)
            if (m_members[i].first == key) return i;
        return kAbsent;
    }
    // The probe below relies on a table size that is a power of two, for the mask, and on at least
    // one free slot, to end the search for an absent key.
    if (!m_indexValid) rebuildIndex();
    const size_t mask = m_index.size() - 1;
    for (size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
        // Slots hold the position plus one, which leaves 0 to mean a free slot.
        uint32_t e = m_index[slot];
        if (e == 0) return kAbsent;
        if (m_members[e - 1].first == key) return e - 1;
    }
}

// The pointer leads into the member vector, so adding or removing members can invalidate it.
const Value* ValueObject::find(StringView key) const {
    size_t pos = position(key);
    return pos == kAbsent ? nullptr : &m_members[pos].second;
}

Value* ValueObject::find(StringView key) {
    return const_cast<Value*>(static_cast<const ValueObject*>(this)->find(key));
}

// The key is copied into a String only when the member is new.
void ValueObject::set(StringView key, Value v) {
    if (Value* existing = find(key)) {
        *existing = std::move(v);
        return;
    }
    append(String(key), std::move(v));
}

void ValueObject::put(String key, Value v) {
    if (Value* existing = find(key)) {
        *existing = std::move(v);
        return;
    }
    append(std::move(key), std::move(v));
}

// Does not look for duplicates; set and put call find first.
void ValueObject::append(String key, Value v) {
    m_members.emplace_back(std::move(key), std::move(v));
    // Without an index there is nothing to extend; the first lookup that needs one builds it from
    // all members.
    if (!m_indexValid) return;
    // Keep the table at most half full; a rebuild re-inserts every member.
    if (m_members.size() * 2 > m_index.size()) {
        // With 32 slots, the 17th member leads here and the table grows to 64.
        rebuildIndex();
        return;
    }
    const size_t mask = m_index.size() - 1;
    // Hashes the stored key, because the parameter was moved from above.
    size_t slot = hashKey(m_members.back().first) & mask;
    while (m_index[slot] != 0) slot = (slot + 1) & mask;
    // The member is already in the vector, so its size equals the new position plus one.
    m_index[slot] = static_cast<uint32_t>(m_members.size());
}

bool ValueObject::remove(StringView key) {
    size_t pos = position(key);
    if (pos == kAbsent) return false;
    m_members.erase(m_members.begin() + static_cast<long>(pos));
    // Erasing shifts the later members down by one, which makes their stored positions wrong, so
    // the index is dropped and rebuilt when next needed.
    m_indexValid = false;
    m_index.clear();
    return true;
}

void ValueObject::clear() {
    m_members.clear();
    m_index.clear();
    m_indexValid = false;
}

// Runs from const lookups through the mutable fields, so even reading a large object can write to
// it.
void ValueObject::rebuildIndex() const {
    // Doubling from 16 keeps the capacity a power of two, and the bound leaves at least half of
    // the slots free: 9 members need 20 slots and get 32.
    size_t cap = 16;
    while (cap < m_members.size() * 2 + 2) cap *= 2;
    m_index.assign(cap, 0);
    const size_t mask = cap - 1;
    for (size_t i = 0; i < m_members.size(); ++i) {
        size_t slot = hashKey(m_members[i].first) & mask;
        while (m_index[slot] != 0) slot = (slot + 1) & mask;
        m_index[slot] = static_cast<uint32_t>(i + 1);
    }
    m_indexValid = true;
}

}  // namespace platform
