/*
 * Supplies the type record of the pending-texture descriptor, created on the first call and then
 * reused.
 */
#include "pimora/guiModule/streamingData/descriptors/TextureNameDesc.hpp"

namespace pimora {

const platform::ClassInfo& TextureNameDesc::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.streamingData.descriptors::TextureNameDesc");
    return info;
}

}  // namespace pimora
