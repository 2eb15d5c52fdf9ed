/*
 * Holds a class's name, base link and optional factory, and answers type questions from them. The
 * name is split once at construction; subclass tests walk the base links, and create() runs the
 * factory and refuses an empty result, which createAs() relies on before it casts.
 */
#include "platform/core/ClassInfo.hpp"

#include "platform/core/Error.hpp"

namespace platform {

ClassInfo::ClassInfo(String qualifiedName, const ClassInfo* base, Factory factory)
    : m_qualifiedName(std::move(qualifiedName)), m_base(base), m_factory(std::move(factory)) {
    // Splits at the last "::": "utils.UUID::GUID" has it at 10, giving package "utils.UUID" and
    // short name "GUID" from index 12.
    const size_t sep = m_qualifiedName.rfind(u"::");
    if (sep == String::npos) {
        m_shortName = m_qualifiedName;
    } else {
        m_packageName = m_qualifiedName.substr(0, sep);
        m_shortName = m_qualifiedName.substr(sep + 2);
    }
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    // Starts at this class itself, so a class counts as its own subclass.
    for (const ClassInfo* c = this; c; c = c->m_base)
        if (c == &other) return true;
    return false;
}

std::shared_ptr<HasClassInfo> ClassInfo::create() const {
    if (!m_factory) throw ArgumentError(u"Class " + m_qualifiedName + u" cannot be created by name");
    std::shared_ptr<HasClassInfo> made = m_factory();
    if (!made) throw ArgumentError(u"Class " + m_qualifiedName + u" made no instance");
    return made;
}

// Kept out of the createAs() template so that the header does not need the error types.
void ClassInfo::wrongInstanceType() const {
    throw TypeError(u"Instance of " + m_qualifiedName + u" is not of the type asked for");
}

String ClassInfo::toString() const { return u"[class " + m_shortName + u"]"; }

}  // namespace platform
