/*
 * Registers the source assets and then the built pictures, checks that the built ones are present,
 * and reads the sub-texture names out of the atlas description. load() has to run before
 * atlasNames(), which takes its XML from the registry.
 */
#include "lexiquill/assets/AppResources.hpp"

#include <cstdlib>

#include "platform/core/Error.hpp"
#include "platform/core/XmlDocument.hpp"
#include "platform/net/AssetDirectory.hpp"
#include "platform/resources/EmbeddedResources.hpp"

#ifndef LEXIQUILL_BUILT_ASSETS
#define LEXIQUILL_BUILT_ASSETS "assets-built"
#endif

namespace lexiquill {

std::filesystem::path AppResources::builtDirectory() {
    // A variable set to an empty string counts as unset and falls back to the compile-time
    // directory.
    if (const char* dir = std::getenv("LEXIQUILL_BUILT_ASSET_DIR"); dir && *dir) return dir;
    return LEXIQUILL_BUILT_ASSETS;
}

size_t AppResources::load() {
    using platform::EmbeddedResources;
    size_t files = EmbeddedResources::loadFrom(platform::AssetDirectory::get());
    const auto built = builtDirectory();
    files += EmbeddedResources::loadFrom(built);
    // Looks in the registry, not on disk, and stops at the first name not found.
    for (const char16_t* name : {ATLAS_SHEET, ATLAS_XML, BACKGROUND})
        if (!EmbeddedResources::has(name))
            throw platform::IOError(u"The built picture " + platform::String(name) + u" is missing from " +
                                    platform::fromUtf8(built.string()) + u"; build the target lexiquill_assets");
    return files;
}

std::vector<platform::String> AppResources::atlasNames() {
    const auto doc = platform::XmlDocument::parse(platform::EmbeddedResources::xmlText(ATLAS_XML));
    std::vector<platform::String> names;
    for (const auto& child : doc.root().children()) names.push_back(child.attribute(u"name"));
    return names;
}

}  // namespace lexiquill
