/*
 * Resolves a batch entry's URL afresh on each call and leaves the stored one untouched, so the
 * result follows the state of the locale tables at that moment.
 */
#include "pimora/soundEngine/descriptors/SoundDesc.hpp"

#include "pimora/locale/LocaleManager.hpp"

namespace pimora {

const platform::ClassInfo& SoundDesc::staticClassInfo() {
    static const platform::ClassInfo info(u"soundEngine.descriptors::SoundDesc");
    return info;
}

platform::String SoundDesc::url() const {
    LocaleManager& locale = LocaleManager::Instance();
    if (locale.enable()) {
        const std::optional<platform::String> alt = locale.getAlternativeString(m_url);
        if (alt && !alt->empty()) return *alt;
    }
    return m_url;
}

}  // namespace pimora
