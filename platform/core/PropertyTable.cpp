/*
 * Builds and searches the name-to-accessor lists behind property access by name. Entries are
 * scanned in order, and a lookup that misses here goes on to the base table, so a subclass's entry
 * hides the base's entry of the same name.
 */
#include "platform/core/PropertyTable.hpp"

namespace platform {

PropertyTable& PropertyTable::add(String name, Getter get, Setter set) {
    return add(std::move(name), std::move(get), std::move(set), NumberSetter{});
}

PropertyTable& PropertyTable::add(String name, Getter get, Setter set, NumberSetter setNumber) {
    // A replaced entry loses the old number path with its setter.
    for (Entry& e : m_entries) {
        if (e.name == name) {
            e.get = std::move(get);
            e.set = std::move(set);
            e.setNumber = setNumber;
            return *this;
        }
    }
    m_entries.push_back(Entry{std::move(name), std::move(get), std::move(set), setNumber});
    return *this;
}

// The result points into a table's own vector, so a later add() to that table can leave it
// dangling.
const PropertyTable::Entry* PropertyTable::find(StringView name) const {
    for (const PropertyTable* t = this; t; t = t->m_base)
        for (const Entry& e : t->m_entries)
            if (e.name == name) return &e;
    return nullptr;
}

std::vector<String> PropertyTable::names() const {
    // Starting from the base's list keeps an overridden name at its base position.
    std::vector<String> out = m_base ? m_base->names() : std::vector<String>{};
    for (const Entry& e : m_entries) {
        bool seen = false;
        for (const String& n : out) seen = seen || n == e.name;
        if (!seen) out.push_back(e.name);
    }
    return out;
}

}  // namespace platform
