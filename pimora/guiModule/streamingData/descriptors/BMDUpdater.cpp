/*
 * Fills and empties a plain record that keeps placeholder bitmap data together with its
 * sub-texture, factor and bounds. create sets every field in one call; destroy gives up this
 * object's reference to the bitmap data, which other holders may still share.
 */
#include "pimora/guiModule/streamingData/descriptors/BMDUpdater.hpp"

namespace pimora {

const platform::ClassInfo& BMDUpdater::staticClassInfo() {
    static const platform::ClassInfo info(u"guiModule.streamingData.descriptors::BMDUpdater");
    return info;
}

std::shared_ptr<BMDUpdater> BMDUpdater::create(const SubTextureDescriptor& record, platform::BitmapDataPtr bmd,
                                               double scaling, const std::optional<Bounds>& bounds) {
    auto updater = std::make_shared<BMDUpdater>();
    updater->std = record;
    updater->bmd = std::move(bmd);
    updater->scaling = scaling;
    updater->bounds = bounds;
    return updater;
}

void BMDUpdater::destroy() {
    bmd.reset();
    bounds.reset();
}

}  // namespace pimora
