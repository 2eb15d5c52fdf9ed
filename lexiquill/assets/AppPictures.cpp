/*
 * Looks up a named picture in the app's main atlas and turns a missing bitmap into an exception,
 * so callers can use the result without a null check.
 */
#include "lexiquill/assets/AppPictures.hpp"

#include "lexiquill/settings/AtlasIDs.hpp"
#include "pimora/guiModule/assetManagment/AssetsManager.hpp"
#include "platform/core/Error.hpp"

namespace lexiquill {

platform::BitmapPtr AppPictures::picture(const platform::String& name, double scalingFactor) {
    // NaN, the default argument, means no factor was given; isnan is needed because NaN never
    // compares equal, even to itself.
    auto bitmap = std::isnan(scalingFactor) ? pimora::AssetsManager::getImg(name, AtlasIDs::Main)
                                            : pimora::AssetsManager::getImg(name, AtlasIDs::Main, scalingFactor);
    if (!bitmap)
        throw platform::IllegalOperationError(u"The picture '" + name + u"' needs the atlas '" +
                                              platform::String(AtlasIDs::Main) + u"', which does not exist yet");
    return bitmap;
}

}  // namespace lexiquill
