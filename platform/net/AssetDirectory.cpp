#include "platform/net/AssetDirectory.hpp"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {

namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_dir;

std::filesystem::path defaultDir() {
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
    if (!g_dir) g_dir = defaultDir();
    return *g_dir;
}

void AssetDirectory::set(std::filesystem::path dir) {
    std::lock_guard lock(g_mutex);
    g_dir = std::move(dir);
}

void AssetDirectory::resetForTests() {
    std::lock_guard lock(g_mutex);
    g_dir.reset();
}

std::filesystem::path AssetDirectory::resolve(const std::filesystem::path& relative) {
    if (relative.is_absolute()) return relative.lexically_normal();
    return (get() / relative).lexically_normal();
}

}  // namespace platform
