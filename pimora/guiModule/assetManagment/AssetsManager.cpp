#include "pimora/guiModule/assetManagment/AssetsManager.hpp"

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/log/Logger.hpp"

namespace pimora {

const platform::ClassInfo& AssetsManager::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.assetManagment::AssetsManager");
    return info;
}

platform::BitmapPtr AssetsManager::getImg(const platform::String& name, const platform::String& atlasName, double,
                                          bool, uint32_t, uint32_t, const std::optional<Bounds>&) {
    PimoraGuiModule::validateInitialization();
    // No atlas is registered before the atlas classes exist, so every lookup ends here.
    PimoraGuiModule::logger()->fatal(u"Cant locate image with id '" + name +
                                         u"' in AssetsIntegrator and in atlas named '" + atlasName + u"'",
                                     u"AssetsManager");
    return nullptr;
}

}  // namespace pimora
