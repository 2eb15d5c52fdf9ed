/*
 * Keeps a process-wide list of class records in registration order and searches it from front to
 * back. The list holds bare pointers and owns nothing, so each registered record must outlive its
 * entry; records made by the class macros are function statics.
 */
#include "platform/core/ClassRegistry.hpp"
#include "platform/core/ProcessState.hpp"

#include "platform/core/Error.hpp"

namespace platform {

namespace {

struct Classes {
    std::vector<const ClassInfo*> all;
};
std::vector<const ClassInfo*>& classes() { return ProcessState::get<Classes>().all; }

}  // namespace

void ClassRegistry::registerClass(const ClassInfo& info) {
    for (const ClassInfo* c : classes()) {
        // The same address is accepted before names are compared; otherwise registering a class
        // twice would throw.
        if (c == &info) return;
        if (c->qualifiedName() == info.qualifiedName())
            throw ArgumentError(u"Another class is registered as " + info.qualifiedName());
    }
    classes().push_back(&info);
}

const ClassInfo* ClassRegistry::find(StringView name) {
    const ClassInfo* byShort = nullptr;
    int shortMatches = 0;
    for (const ClassInfo* c : classes()) {
        // A full-name match wins at once, even after short matches. With a::X and b::X filed, "X"
        // counts 2 and gives null, while "b::X" is found.
        if (c->qualifiedName() == name) return c;
        if (c->shortName() == name) {
            byShort = c;
            ++shortMatches;
        }
    }
    return shortMatches == 1 ? byShort : nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::registered() { return classes(); }

}  // namespace platform
