#pragma once
// The small base of objects whose class is asked for at run time (class names in ids and
// log lines, "is" tests against a class given as a value). classInfo() is virtual, so the
// answer is the most derived class's.
#include "platform/core/ClassInfo.hpp"

namespace platform {

class HasClassInfo {
public:
    virtual ~HasClassInfo() = default;
    virtual const ClassInfo& classInfo() const = 0;

    const String& className() const { return classInfo().shortName(); }
    const String& qualifiedClassName() const { return classInfo().qualifiedName(); }
    // The object's class is `c` or derives from it.
    bool isInstanceOf(const ClassInfo& c) const { return classInfo().isSubclassOf(c); }
};

}  // namespace platform

// Declares the class's ClassInfo accessors; put it in a public section of the class.
#define PLATFORM_CLASS_INFO                                             \
    static const ::platform::ClassInfo& staticClassInfo();              \
    const ::platform::ClassInfo& classInfo() const override { return staticClassInfo(); }

// Defines them, in the class's source file. Arguments after the name: the base class's
// ClassInfo pointer (or nullptr), then optionally a factory.
#define PLATFORM_DEFINE_CLASS_INFO(Class, qualifiedName, ...)                  \
    const ::platform::ClassInfo& Class::staticClassInfo() {                    \
        static const ::platform::ClassInfo info(qualifiedName, __VA_ARGS__);   \
        return info;                                                            \
    }
