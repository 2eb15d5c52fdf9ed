/*
 * Maps a type-erased value to the class used to identify it. getClass tries the known holder types
 * in turn; for the shared pointers pointee then looks through the pointer, and whatever matches
 * none of them keeps its held type.
 */
#include "pimora/pimoraAssetsIntegrator/utils/AssetsUtils.hpp"

#include <memory>

#include "platform/core/XmlDocument.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/media/Sound.hpp"

namespace pimora {

const platform::ClassInfo& AssetsUtils::staticClassInfo() {
    static const platform::ClassInfo info(u"pimoraAssetsIntegrator.utils::AssetsUtils");
    return info;
}

namespace {
// typeid on the dereferenced pointer gives the dynamic class: a DisplayObject pointer to a Bitmap
// yields Bitmap. Null is answered first, as there is no object to ask.
template <class T>
std::type_index pointee(const std::shared_ptr<T>& p) {
    if (!p) return std::type_index(typeid(void));
    return std::type_index(typeid(*p));
}
}  // namespace

std::type_index AssetsUtils::getClass(const std::any& object) {
    if (!object.has_value()) return std::type_index(typeid(void));
    // any_cast matches the held type exactly and knows no base classes, so a pointer stored as
    // Bitmap needs its own test besides the DisplayObject one.
    if (auto* p = std::any_cast<std::shared_ptr<platform::DisplayObject>>(&object)) return pointee(*p);
    if (auto* p = std::any_cast<std::shared_ptr<platform::Bitmap>>(&object)) return pointee(*p);
    if (auto* p = std::any_cast<std::shared_ptr<platform::Sound>>(&object)) return pointee(*p);
    if (std::any_cast<platform::XmlDocument>(&object)) return std::type_index(typeid(platform::XmlElement));
    if (auto* p = std::any_cast<platform::XmlElement>(&object))
        return p->isNull() ? std::type_index(typeid(void)) : std::type_index(typeid(platform::XmlElement));
    return std::type_index(object.type());
}

}  // namespace pimora
