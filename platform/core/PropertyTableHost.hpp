#pragma once
// A PropertyHost whose properties are those of its class's PropertyTable.
//
//   class Box : public PropertyTableHost {
//   public:
//       virtual double y() const; virtual void setY(double);
//   protected:
//       const PropertyTable& propertyTable() const override {
//           static const PropertyTable t = PropertyTable().add(u"y", &Box::y, &Box::setY);
//           return t;
//       }
//   };
#include "platform/core/PropertyHost.hpp"
#include "platform/core/PropertyTable.hpp"

namespace platform {

class PropertyTableHost : public PropertyHost {
public:
    bool hasProperty(StringView name) const override;
    Value getProperty(StringView name) const override;
    void setProperty(StringView name, const Value& value) override;
    std::vector<String> propertyNames() const { return propertyTable().names(); }
    // The table entry of a property (null when there is none), for callers that write one
    // property many times (the tween engine) and look it up once.
    const PropertyTable::Entry* findProperty(StringView name) const { return propertyTable().find(name); }

protected:
    virtual const PropertyTable& propertyTable() const = 0;
};

}  // namespace platform
