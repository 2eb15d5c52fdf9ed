#pragma once
// Properties by name, as the runtime's dynamic member access gave them: the tween engine
// and every place that sets a property named in data reach an object through this. The
// values are Values so that numbers, flags and texts go the same way; numeric callers pass
// a double (it converts) and read with getNumber.
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace platform {

class PropertyHost {
public:
    virtual ~PropertyHost() = default;

    virtual bool hasProperty(StringView name) const = 0;
    // undefined when the object has no such property.
    virtual Value getProperty(StringView name) const = 0;
    // ReferenceError when the object has no such property or it is read-only.
    virtual void setProperty(StringView name, const Value& value) = 0;

    double getNumber(StringView name) const { return getProperty(name).toNumber(); }
    void setNumber(StringView name, double value) { setProperty(name, Value(value)); }
};

}  // namespace platform
