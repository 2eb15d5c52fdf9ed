#pragma once
// Where the app's files are: the source assets/ directory (settings, tutorial texts, splash
// pictures) and the directory of pictures the build draws (the sprite atlas sheet and its
// description, the background), which the build writes beside it into the build tree.
// load() registers both with the embedded-resource registry, the built ones last.
#include <filesystem>
#include <vector>

#include "platform/core/String.hpp"

namespace lexiquill {

class AppResources {
public:
    AppResources() = delete;

    // Resource names of the built pictures.
    static constexpr const char16_t* ATLAS_SHEET = u"mainAtlas.png";
    static constexpr const char16_t* ATLAS_XML = u"mainAtlas.xml";
    static constexpr const char16_t* BACKGROUND = u"mainbg.png";

    // LEXIQUILL_BUILT_ASSET_DIR when set, else the build tree's assets/ directory.
    static std::filesystem::path builtDirectory();
    // Registers the asset directory and the built pictures; returns the number of files. Throws
    // IOError when the built pictures are missing (the build did not run the atlas step).
    static size_t load();
    // The sub-texture names of the atlas description, in file order.
    static std::vector<platform::String> atlasNames();
};

}  // namespace lexiquill
