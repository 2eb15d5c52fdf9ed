/*
 * Holds one value crossing a native extension boundary in a variant, and reads it back loosely.
 * Dictionaries and objects share one compound form, told apart by a flag, which is filled first
 * and then held as const, so copies of a value can share it without one changing another. Reads of
 * the wrong kind give a neutral result instead of throwing.
 */
#include "platform/extensions/ExtensionValue.hpp"

#include <cmath>
#include <limits>

#include "platform/core/Number.hpp"

namespace platform {

namespace {
// The accessors return references, so the empty results must outlive the call; a local would
// dangle.
const ExtensionValue::Entries kNoEntries;
const String kNoClass;
}  // namespace

ExtensionValue ExtensionValue::dictionary(Entries entries) {
    ExtensionValue v;
    auto c = std::make_shared<Compound>();
    c->entries = std::move(entries);
    v.m_v = std::shared_ptr<const Compound>(std::move(c));
    return v;
}

ExtensionValue ExtensionValue::object(String className, Entries fields) {
    ExtensionValue v;
    auto c = std::make_shared<Compound>();
    c->object = true;
    c->className = std::move(className);
    c->entries = std::move(fields);
    v.m_v = std::shared_ptr<const Compound>(std::move(c));
    return v;
}

// The case numbers follow the order of the alternatives in m_v, so reordering the variant means
// renumbering here.
ExtensionValue::Kind ExtensionValue::kind() const {
    switch (m_v.index()) {
        case 0: return Kind::None;
        case 1: return Kind::Boolean;
        case 2: return Kind::Integer;
        case 3: return Kind::Number;
        case 4: return Kind::Text;
        default: return std::get<5>(m_v)->object ? Kind::Object : Kind::Dictionary;
    }
}

bool ExtensionValue::isObjectOf(StringView name) const { return isObject() && className() == name; }

bool ExtensionValue::toBoolean() const {
    if (const bool* b = std::get_if<bool>(&m_v)) return *b;
    return false;
}

int32_t ExtensionValue::toInteger() const {
    if (const int32_t* i = std::get_if<int32_t>(&m_v)) return *i;
    if (const double* d = std::get_if<double>(&m_v)) return Number::toInt32(*d);
    return 0;
}

double ExtensionValue::toNumber() const {
    if (const double* d = std::get_if<double>(&m_v)) return *d;
    if (const int32_t* i = std::get_if<int32_t>(&m_v)) return *i;
    return std::numeric_limits<double>::quiet_NaN();
}

String ExtensionValue::toText() const {
    if (const String* s = std::get_if<String>(&m_v)) return *s;
    return {};
}

const ExtensionValue::Entries& ExtensionValue::entries() const {
    if (const auto* c = std::get_if<std::shared_ptr<const Compound>>(&m_v)) return (*c)->entries;
    return kNoEntries;
}

// Linear search in the given order, so the first of two equal names wins. The pointer leads into
// the shared compound and lasts only while some value holds it.
const ExtensionValue* ExtensionValue::find(StringView key) const {
    for (const auto& [name, value] : entries())
        if (name == key) return &value;
    return nullptr;
}

const String& ExtensionValue::className() const {
    if (const auto* c = std::get_if<std::shared_ptr<const Compound>>(&m_v)) return (*c)->className;
    return kNoClass;
}

}  // namespace platform
