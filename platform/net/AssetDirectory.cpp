/*
 * Holds one base directory behind a mutex, picked on first use unless set earlier, and joins
 * relative paths to it.
 */
#include "platform/net/AssetDirectory.hpp"
#include "platform/core/ProcessState.hpp"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// static-exempt: guards the setting against the decoder threads; holds nothing itself
std::mutex g_mutex;
struct Setting {
    std::optional<std::filesystem::path> dir;
};
ProcessFields<Setting> g_setting;

std::filesystem::path defaultDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LEXIQUILL_ASSET_DIR"); env && *env) return env;
#ifdef LEXIQUILL_SOURCE_ASSETS
    return LEXIQUILL_SOURCE_ASSETS;
#else
    return std::filesystem::current_path();
#endif
}

}  // namespace

std::filesystem::path AssetDirectory::get() {
    std::lock_guard lock(g_mutex);
    // The default is kept once found, so later changes of the environment or working directory
    // have no effect.
    if (!g_setting->dir) g_setting->dir = defaultDir();
    return *g_setting->dir;
}

void AssetDirectory::set(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_setting->dir = std::move(dir);
}

std::filesystem::path AssetDirectory::resolve(const std::filesystem::path& relative) {
    if (relative.is_absolute()) return relative.lexically_normal();
    // Purely textual: base /a/assets with "../shared/x.png" gives /a/shared/x.png.
    return (get() / relative).lexically_normal();
}

}  // namespace platform
