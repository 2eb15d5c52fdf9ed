#pragma once
// Looks at the store database from outside the store code, the way a second program would.
#include <filesystem>
#include <string>

#include "platform/core/String.hpp"

namespace storetest {

// Rows in the stores table (-1 when the file cannot be read as a store database).
int rowCount(const std::filesystem::path& db);
// PRAGMA integrity_check's answer ("ok" for a sound file).
std::string integrity(const std::filesystem::path& db);
// Puts raw bytes in as a store's stored contents.
void writeRawRow(const std::filesystem::path& db, platform::StringView name, const std::string& blob);

}  // namespace storetest
