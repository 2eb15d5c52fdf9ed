#pragma once
// The exact class of a downloaded or submitted object: the object's own dynamic class, not a
// base of it, so that a subclass of the platform's Bitmap is no Bitmap here.
#include <any>
#include <typeindex>

#include "platform/core/ClassInfo.hpp"

namespace pimora {

class AssetsUtils {
public:
    static const platform::ClassInfo& staticClassInfo();
    AssetsUtils() = delete;

    // For a held display object or sound, the class of the object it points to; for an XML
    // element or document, platform::XmlElement; otherwise the held type (void when empty).
    static std::type_index getClass(const std::any& object);
};

}  // namespace pimora
