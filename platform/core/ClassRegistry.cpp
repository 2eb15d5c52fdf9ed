#include "platform/core/ClassRegistry.hpp"

#include "platform/core/Error.hpp"

namespace platform {

namespace {

std::vector<const ClassInfo*>& classes() {
    static std::vector<const ClassInfo*> all;
    return all;
}

}  // namespace

void ClassRegistry::registerClass(const ClassInfo& info) {
    for (const ClassInfo* c : classes()) {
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
        if (c->qualifiedName() == name) return c;
        if (c->shortName() == name) {
            byShort = c;
            ++shortMatches;
        }
    }
    return shortMatches == 1 ? byShort : nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::registered() { return classes(); }

void ClassRegistry::resetForTests() { classes().clear(); }

}  // namespace platform
