#pragma once
// The app's asset directory: the base against which relative load locations and "app:/" URLs
// are resolved. Process-wide; the program sets it at start-up.
#include <filesystem>

namespace platform {

class AssetDirectory {
public:
    // The current base. Unless set, the LEXIQUILL_ASSET_DIR environment variable when it is
    // set, else the assets/ directory of the source tree this build came from.
    static std::filesystem::path get();
    static void set(std::filesystem::path dir);

    // The file a relative location names. ".." is allowed: locations come from the app itself, never from outside input, and an app may keep
    // shared files beside its asset directory. An absolute path is taken as it is.
    static std::filesystem::path resolve(const std::filesystem::path& relative);
};

}  // namespace platform
