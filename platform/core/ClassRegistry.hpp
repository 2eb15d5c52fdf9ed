#pragma once
// Classes by name, for the places that create or find a class from its name. Lookup is by
// qualified name, or by short name when exactly one registered class has it (an ambiguous
// short name finds nothing rather than a guess). Registrations are explicit: a module
// registers its classes when it starts (static registrars would be dropped from a static
// library when nothing else references their object file).
#include <vector>

#include "platform/core/ClassInfo.hpp"

namespace platform {

class ClassRegistry {
public:
    ClassRegistry() = delete;

    // The same ClassInfo again is a no-op; another one under a registered qualified name
    // is an ArgumentError.
    static void registerClass(const ClassInfo& info);
    static const ClassInfo* find(StringView name);
    static std::vector<const ClassInfo*> registered();  // in registration order

};

}  // namespace platform
