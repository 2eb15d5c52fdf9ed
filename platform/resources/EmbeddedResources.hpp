#pragma once
// The pictures, XML descriptions, fonts and texts that the app and the SDK build in, read
// synchronously by name. The registry is filled at start-up from the installed asset directory:
// every file under it is registered under its path relative to that directory ("/" between
// directories, for example "splash/logo.png"); add() gives a file a further name, such as the
// export name an embedded class had. A slot of the process state.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/display/BitmapData.hpp"

namespace platform {

class EmbeddedResources {
public:
    enum class Kind { Picture, Xml, Font, Text };

    // Registers every regular file under dir, recursively; names already registered point to
    // the new file. Returns the number of files found (0 for a missing directory).
    static size_t loadFrom(const std::filesystem::path& dir);
    // loadFrom(AssetDirectory::get()).
    static size_t loadDefault();
    // Registers one file under a name (replacing what the name held). ArgumentError for an
    // empty name.
    static void add(StringView name, const std::filesystem::path& file);

    static bool has(StringView name);
    // Sorted by code unit.
    static std::vector<String> names();
    // By the file's extension: png, jpg, jpeg, gif, bmp are pictures; xml is XML; ttf, otf,
    // ttc are fonts; anything else is text. ArgumentError for an unknown name.
    static Kind kind(StringView name);

    // A picture as pixels: a fresh BitmapData each call, so that a caller that draws into its
    // copy or disposes it changes nobody else's. The file is decoded once. ArgumentError for an
    // unknown name, a resource that is not a picture, or a file that does not decode; IOError
    // when the file cannot be read.
    static BitmapDataPtr bitmapData(StringView name);
    // The file as UTF-8 text (a byte-order mark dropped). Any kind but a font or picture.
    static String text(StringView name);
    static String xmlText(StringView name);  // text(), for a resource of kind Xml only
    // A font's file, for registering it under a family name.
    static std::filesystem::path fontPath(StringView name);
    // The file itself.
    static std::filesystem::path path(StringView name);
    static std::vector<uint8_t> bytes(StringView name);

};

}  // namespace platform
