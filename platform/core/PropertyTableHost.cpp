/*
 * Answers property access by name from the table the concrete class returns through
 * propertyTable(). Reading an unknown name gives a default Value, while writing an unknown or
 * read-only one throws.
 */
#include "platform/core/PropertyTableHost.hpp"

#include "platform/core/Error.hpp"

namespace platform {

bool PropertyTableHost::hasProperty(StringView name) const { return propertyTable().find(name) != nullptr; }

Value PropertyTableHost::getProperty(StringView name) const {
    const PropertyTable::Entry* e = propertyTable().find(name);
    return e && e->get ? e->get(*this) : Value();
}

void PropertyTableHost::setProperty(StringView name, const Value& value) {
    const PropertyTable::Entry* e = propertyTable().find(name);
    // Tested before the setter, because e is null for an unknown name.
    if (!e) throw ReferenceError(u"No property " + String(name) + u" on this object");
    if (!e->set) throw ReferenceError(u"Property " + String(name) + u" is read-only");
    e->set(*this, value);
}

}  // namespace platform
