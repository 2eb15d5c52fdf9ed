/*
 * Supplies the type record of the download descriptor, built once on the first call.
 */
#include "pimora/guiModule/streamingData/descriptors/ImageLoaderDesc.hpp"

namespace pimora {

const platform::ClassInfo& ImageLoaderDesc::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.streamingData.descriptors::ImageLoaderDesc");
    return info;
}

}  // namespace pimora
