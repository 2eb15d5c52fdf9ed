/*
 * Supplies the class record of LocaleDesc, a static built on the first call.
 */
#include "pimora/locale/descriptors/LocaleDesc.hpp"

namespace pimora {

const platform::ClassInfo& LocaleDesc::staticClassInfo() {
    static const platform::ClassInfo info(u"locale.descriptors::LocaleDesc");
    return info;
}

}  // namespace pimora
